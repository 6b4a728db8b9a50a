#ifndef JOGADOR2_H
#define JOGADOR2_H

#include "Personagem.h"

class Jogador;

// Player 2's boat, steered with W, S, D and A.
class Jogador2 : public Personagem {
public:
    Jogador2();
    ~Jogador2();

    void Movimento() override;
    void testecolisao(Jogador* outro);
};

#endif
