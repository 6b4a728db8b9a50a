/*
 * Passes player 1's directions and rival to the shared boat code.
 */
#include "Jogador.h"

#include "Jogador2.h"

Jogador::Jogador() {}

Jogador::~Jogador() { destroy_bitmap(img); }

void Jogador::Movimento() { mover(direcoes_j1); }

void Jogador::testecolisao(Jogador2* rival) { testecontato(rival); }
