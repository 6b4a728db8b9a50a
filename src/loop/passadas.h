#ifndef PASSADAS_H
#define PASSADAS_H

#include <allegro.h>

#include "loop/perguntas.h"
#include "loop/ritmo.h"
#include "state/estado.h"

// What every pass of the game's loops does around its own work, the one
// harness of live play, a replay and network play: the pass's start for the
// inputs and the switch of screen, the copy to the screen and the pace, and
// the way out. The loops of the game's classes step the state (state/passo.h)
// between; a net game's loop takes the start, copy and pace, with Escape as
// an input. One per run of a loop, built as the loop starts.
class Passadas {
public:
    explicit Passadas(Laco laco);

    // The pass begins for the inputs, and the switch of screen (Alt+Enter,
    // F11) is watched.
    void comecar();
    // The top of a pass of a loop of the game's classes: the pass begins,
    // then the step's top (Escape, read first, or the request to leave);
    // false when the loop ends there.
    bool seguir(Estado& e);
    // The whole back buffer to the screen, then the pace's wait; with
    // --low-latency the picture is sent to the X server right after the
    // copy and the X events are read right after the wait (latencia.h).
    void mostrar(BITMAP* buffer);
    // After the play loop or the credits: while the step waits for Escape
    // to be let go (one Escape per screen), the source reads on every 2 ms;
    // then the 100 ms rest before the menu looks again.
    void encerrar(Estado& e);

private:
    Laco laco;
    Ritmo ritmo;
};

#endif
