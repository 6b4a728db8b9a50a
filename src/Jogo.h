#ifndef JOGO_H
#define JOGO_H

#include <allegro.h>

#include "Cenario.h"
#include "race_rules/regata.h"

class Jogador;
class Jogador2;

// The play screen: owns the back buffer every screen draws into and the sea,
// and runs the play loop over the two boats until Escape.
class Jogo {
public:
    Jogo();
    ~Jogo();
    // It destroys its pictures: a copy would destroy them twice.
    Jogo(const Jogo&) = delete;
    Jogo& operator=(const Jogo&) = delete;

    void Inicializar();
    void Iniciar();
    void Tela1();
    void setjogadores(Jogador* j1, Jogador2* j2);
    BITMAP* getbuffer();
    Cenario* getcenario();
    // The race of --regatta, kept between games like the sea and the boats.
    Regata* getregata();

private:
    BITMAP* buffer = nullptr;
    Jogador* jogador = nullptr;
    Jogador2* jogador2 = nullptr;
    Cenario cenario;
    Regata regata;
};

#endif
