#ifndef RITMO_H
#define RITMO_H

#include <chrono>

// The pace of a loop: at most a set number of passes a second, waited for
// with the C++ clock and sleep, so that a paced pass makes the same library
// calls as an unpaced one.
using Relogio = std::chrono::steady_clock;

// What the pacer does at the end of a pass that ends at `agora`, when the
// pass's slot ends at `prazo`: sleep until `acordar` (no sleep when it is
// not later than `agora`), and the next pass's slot ends at `prazo`. A pass
// that ends in time starts the next slot at its own deadline, so that the
// error of a sleep does not add up; a late one starts it from its own end,
// so that no burst of passes makes up for it.
struct Sono {
    Relogio::time_point acordar;
    Relogio::time_point prazo;
};
Sono proximo_sono(Relogio::time_point prazo, Relogio::time_point agora,
                    Relogio::duration fatia);

// One per run of a loop: built as the loop starts, waited on right after
// each pass's copy to the screen. With 0 passes a second it does nothing,
// not even read the clock. A request to leave cuts a long wait short.
class Ritmo {
public:
    explicit Ritmo(int fps);
    void esperar();

private:
    Relogio::duration fatia{};
    Relogio::time_point prazo{};
};

#endif
