/*
 * Passes player 2's directions and rival to the shared boat code.
 */
#include "Jogador2.h"

#include "Jogador.h"

Jogador2::Jogador2() {}

Jogador2::~Jogador2() { destroy_bitmap(img); }

void Jogador2::Movimento() { mover(direcoes_j2); }

void Jogador2::testecolisao(Jogador* rival) { testecontato(rival); }
