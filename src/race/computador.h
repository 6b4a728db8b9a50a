#ifndef COMPUTADOR_H
#define COMPUTADOR_H

#include "race/bloqueio.h"
#include "race/caixa.h"
#include "race/regata.h"

// The computer at the helm: from what a player sees on the screen, the
// four directions it holds this pass. It sees its own boat, the other
// boat, the gates on the screen (never one before it shows) and a clock
// that is part of the state: the race's passes, or the sea's counter in
// free sailing. The same view always gives the same directions.
struct Leme {
    bool cima = false, baixo = false, direita = false, esquerda = false;
    bool operator==(const Leme&) const = default;
};

struct Vista {
    int jogador = 1;             // 1 or 2
    Caixa eu;                    // its own boat
    short direcao = 1;           // 1 upright, 2 lying
    Bloqueio bloqueio;           // the sides its boat touches something on
    Caixa outro;                 // the other boat
    const Regata* regata = nullptr; // nullptr: free sailing
    int relogio = 0;
};

constexpr int menor_nivel = 1;
constexpr int maior_nivel = 3;

// Level 1 reacts slowly and sails low, level 3 every pass and high up,
// meeting the gates before the other boat does.
Leme pilotar(const Vista& v, int nivel);

#endif
