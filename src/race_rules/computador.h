#ifndef COMPUTADOR_H
#define COMPUTADOR_H

#include "race_rules/bloqueio.h"
#include "race_rules/caixa.h"
#include "race_rules/regata.h"

// The computer at the helm: from what a player sees on the screen, the
// four directions it holds this pass. It sees its own boat, the other
// boat, the gates on the screen (never one before it shows) and a clock
// that is part of the state: the race's passes, or the sea's counter in
// free sailing. It knows what each key does, as a player who has sailed a
// while does: where its boat would be after this pass with each direction
// held alone, or with none. The same view always gives the same directions.
struct Leme {
    bool cima = false, baixo = false, direita = false, esquerda = false;
    bool operator==(const Leme&) const = default;
};

// Its boat after a pass: its box, whether it is upright (1) or lying (2),
// and the sides it would be barred on in the pass after.
struct Posicao {
    Caixa caixa;
    short direcao = 1;
    Bloqueio barrado;
    bool operator==(const Posicao&) const = default;
};

struct Vista {
    int jogador = 1;             // 1 or 2
    Caixa eu;                    // its own boat
    Caixa outro;                 // the other boat
    const Regata* regata = nullptr; // nullptr: free sailing
    int relogio = 0;
    bool centrado = false;       // turns keep the boat's middle
    // After this pass with up, down, right or left held alone, and with
    // none (the last): the same place as with none when the key does nothing.
    Posicao apos[5];
};

constexpr int menor_nivel = 1;
constexpr int maior_nivel = 5;

// Of the keys that move its boat, the one that brings it soonest to where
// it sails for (in line with the next gate's opening, upright, at its
// level's row), round what lies across its way, and clear of the other boat
// where it must turn; none when none brings it nearer. Level 1 reacts
// slowly and sails low, level 5 every pass and high up, meeting the gates
// before the other boat does.
Leme pilotar(const Vista& v, int nivel);

// --computer P:auto: after a race against a person, one level up when the
// computer lost by 3 gates or more, one down when it won by as much.
int nivel_seguinte(int nivel, int portas_do_computador, int portas_da_pessoa);

#endif
