#ifndef PASSO_H
#define PASSO_H

#include "input/comando.h"
#include "state/estado.h"

// The game's step: one stretch of a pass of whichever screen runs, with the
// given command, from the place where the last one stopped to the place
// where the next command is taken (the top of the next pass, or a wait in
// the middle of this one). The rules only: no drawing, no wait, no library
// call. Nothing happens once the root menu has been left.
void passo(Estado& e, const Comando& c);

#endif
