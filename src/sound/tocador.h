#ifndef TOCADOR_H
#define TOCADOR_H

#include "sound/eventos.h"

// Plays the events between each pass shown and the one shown before it
// (every loop shows each pass once, a net game only the passes both
// machines agreed on). The first pass seen is only remembered.
class Tocador {
public:
    // The effects played for this pass (for the tests), after tocar().
    Efeitos ouvir(const Instante& agora);

private:
    bool visto = false;
    Instante antes;
};

// The pass the loop has just shown, read from the running game's state
// (the one shown, in network play), to the run's Tocador, with the sound
// on; main hands it to the loops (the context's ao_mostrar).
void soar(Tocador& tocador);

#endif
