#ifndef LACO_DA_REGATA_H
#define LACO_DA_REGATA_H

#include <allegro.h>

class Cenario;
class Personagem;
struct Regata;

// The play loop a race runs in place of free sailing, over the game's
// sea and boats, until Escape: the program that has races sets it before
// any game. None by default: with none a game sails free, as without races.
using LacoDaRegata = void (*)(BITMAP* buffer, Regata& regata, Cenario& mar, Personagem& j1,
                              Personagem& j2);
void ao_correr(LacoDaRegata f);
LacoDaRegata laco_da_regata();

#endif
