#include "Jogador.h"

#include "Jogador2.h"

Jogador::Jogador() {}

Jogador::~Jogador() { destroy_bitmap(img); }

void Jogador::Movimento() { mover(KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT); }

void Jogador::testecolisao(Jogador2* outro) { testecontato(outro); }
