#ifndef TOCADOR_H
#define TOCADOR_H

#include "sound/eventos.h"

// Plays the events of each pass shown, once per pass number: a pass seen
// again (the same number or an earlier one) plays nothing. The first pass
// seen is only remembered.
class Tocador {
public:
    // The effects played for this pass (for the tests), after tocar().
    Efeitos ouvir(long passo, const Instante& agora);

private:
    bool visto = false;
    long ultimo = 0;
    Instante antes;
};

// The pass the loop has just shown, read from the game's objects, to the
// game's one Tocador, with the sound on; main hands it to the loops
// (ao_mostrar).
void soar(Laco laco);

#endif
