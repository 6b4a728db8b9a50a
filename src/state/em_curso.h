#ifndef EM_CURSO_H
#define EM_CURSO_H

#include "state/estado.h"

// The running game's one state. The loops of the game's classes step it
// (state/passo.h) and their objects show it; what follows the game as it
// runs (the recorder, the sound, the computer at a player's keys) reads it.
// The one global of the rules' side: the classes' loops take no parameters.
Estado& estado_em_curso();

#endif
