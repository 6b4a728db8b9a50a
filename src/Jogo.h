#ifndef JOGO_H
#define JOGO_H

#include <allegro.h>

#include "Cenario.h"
#include "state/estado.h"

class Jogador;
class Jogador2;

// The play screen: owns the back buffer every screen draws into and the sea,
// and runs the play loop over the two boats until Escape. The sea and the
// boats are the face of the running game's state (loop/contexto.h): the
// play loop steps the state and shows it in them.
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
    // The one conversion each way between the objects and a state: the sea
    // and the boats (those set) read into it, and set from it.
    void lerobjetos(Estado& e);
    void mostrarestado(const Estado& e);

private:
    BITMAP* buffer = nullptr;
    Jogador* jogador = nullptr;
    Jogador2* jogador2 = nullptr;
    Cenario cenario;
};

// The rules of the options in effect, races only with the context's race
// loop set (loop/contexto.h).
Regras regras_em_vigor();

#endif
