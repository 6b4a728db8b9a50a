#ifndef PASSO_H
#define PASSO_H

#include "race/caixa.h"
#include "race/regata.h"

class Cenario;
class Personagem;

// A race's rules over the game's own boats and sea; no drawing, no wait
// and no library call, so that a race runs the same in the window, in a
// --verify and in a --simulate.

// The start of a race: the course, and the boats and the sea as at the
// start of the first game.
void largada(Regata& r, int curso, Personagem& j1, Personagem& j2, Cenario& mar);

// One pass after its picture: both boats' flags against the other boat
// and the buoys, the sea's step (a buoy it carries onto a boat pushes the
// boat down), the boats' moves once the count-down is over, the gates.
void passo_da_regata(Regata& r, Personagem& j1, Personagem& j2, Cenario& mar);

Caixa caixa_do_barco(Personagem& p);

#endif
