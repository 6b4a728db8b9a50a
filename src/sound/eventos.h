#ifndef EVENTOS_H
#define EVENTOS_H

#include "input/fonte.h"
#include "platform/som.h"
#include "state/estado.h"

// What the sound reads of one pass shown: plain values, copied from the
// game's state, never written back.
struct Instante {
    Laco laco = Laco::RAIZ;
    int opcao = 0;            // the root menu's option; 0 before it told one
    bool contato = false;     // either boat is barred by the other
    short direcao[2] = {1, 1}; // each boat: 1 upright, 2 lying
    // A race, while one runs: the count-down's step shown (3, 2, 1; 0 once
    // started), the gates each player has taken, and its end.
    bool regata = false;
    int contagem = 0;
    int portas[2] = {0, 0};
    bool terminada = false;
};

// What the sound reads of the game's state.
Instante instante_de(const Estado& e);

// The effects to play, one bit per Efeito.
using Efeitos = unsigned;
constexpr Efeitos bit(Efeito e) { return 1u << static_cast<int>(e); }

// The events between two passes shown, as effects: the menu's option
// changed (the cursor), the menu left for a game or the credits (a
// choice), a contact begun (once, however long it lasts) and a boat turned
// between upright and lying; in a race, each step of the count-down (the
// first as the race appears), the start, a gate taken by each player and
// the finish. Depends on nothing but the two values.
Efeitos eventos(const Instante& antes, const Instante& agora);

#endif
