#ifndef OBSERVADOS_H
#define OBSERVADOS_H

class Jogo;
class Personagem;

// The game's objects as the running program wires them, for a recording to
// sum up their state: named once they are wired (which forgets the option
// told before), forgotten before they are destroyed. The root menu tells
// its option at the end of each of its passes.
void observar_estado(Jogo* jogo, Personagem* jogador1, Personagem* jogador2);
void anotar_opcao(int opcao);

struct Observados {
    Jogo* jogo = nullptr;
    Personagem* barcos[2] = {nullptr, nullptr};
    int opcao = 0;
};
const Observados& observados();

#endif
