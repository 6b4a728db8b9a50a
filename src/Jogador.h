#ifndef JOGADOR_H
#define JOGADOR_H

#include "Personagem.h"

class Jogador2;

// Player 1's boat, steered with the arrow keys.
class Jogador : public Personagem {
public:
    Jogador();
    ~Jogador();

    void Movimento() override;
    void testecolisao(Jogador2* outro);
};

#endif
