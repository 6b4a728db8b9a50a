#ifndef TELA_DA_REGATA_H
#define TELA_DA_REGATA_H

#include <allegro.h>

#include "race/regata.h"

class Cenario;
class Personagem;

// The play loop of a race, in place of free sailing: the count-down, the
// race, its result screen, Enter for the next course, until Escape. A race
// left with Escape starts again on its own course at the next game; one
// finished, on the next course. Each finished race prints its result line
// on stdout and, when the records are kept, goes into the records file.
void correr_regatas(BITMAP* buffer, Regata& regata, Cenario& mar, Personagem& j1, Personagem& j2);

#endif
