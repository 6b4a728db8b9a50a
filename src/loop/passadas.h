#ifndef PASSADAS_H
#define PASSADAS_H

#include <allegro.h>

#include <functional>

#include "input/entradas.h"
#include "loop/ritmo.h"

// What every pass of the game's loops does around its own work: the test at
// its top, the copy to the screen and the pace, and the way out; a net game's
// loop takes its start, copy and pace, with Escape as an input. One per run
// of a loop, built as the loop starts.
class Passadas {
public:
    explicit Passadas(Laco laco);

    // The top of a pass: the pass begins for the inputs, then false when
    // Escape is held (read first) or the program was asked to leave.
    bool seguir();
    // The same with a rule of its own for Escape: `sai(esc)`, given whether
    // Escape is held, tells whether it ends the loop this pass.
    bool seguir(const std::function<bool(bool esc)>& sai);
    // The pass begins for the inputs, and the switch of screen (Alt+Enter,
    // F11) is watched: the top of a pass without the Escape rule, for a
    // loop whose Escape is an input like any other (network play).
    void comecar();
    // The whole back buffer to the screen, then the pace's wait; with
    // --low-latency the picture is sent to the X server right after the
    // copy and the X events are read right after the wait (latencia.h).
    void mostrar(BITMAP* buffer);
    // After the play loop or the credits: the Escape rule when Escape ended
    // the loop, then the 100 ms rest before the menu looks again.
    void encerrar();

private:
    Laco laco;
    Ritmo ritmo;
    bool esc = false;
};

// Called with the loop after each pass's picture has gone to the screen,
// for what follows the passes shown (the sound); none by default.
using Mostrado = void (*)(Laco laco);
void ao_mostrar(Mostrado f);

#endif
