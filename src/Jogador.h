#ifndef JOGADOR_H
#define JOGADOR_H

#include "Personagem.h"

class Jogador2;

// Player 1's boat, steered with the arrow keys.
class Jogador : public Personagem {
public:
    Jogador();
    ~Jogador();
    // It destroys its pictures: a copy would destroy them twice.
    Jogador(const Jogador&) = delete;
    Jogador& operator=(const Jogador&) = delete;

    void Movimento() override;
    void testecolisao(Jogador2* rival);
};

#endif
