#ifndef JOGADOR2_H
#define JOGADOR2_H

#include "Personagem.h"

class Jogador;

// Player 2's boat, steered with W, S, D and A.
class Jogador2 : public Personagem {
public:
    Jogador2();
    ~Jogador2();
    // It destroys its pictures: a copy would destroy them twice.
    Jogador2(const Jogador2&) = delete;
    Jogador2& operator=(const Jogador2&) = delete;

    void Movimento() override;
    void testecolisao(Jogador* rival);
};

#endif
