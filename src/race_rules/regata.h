#ifndef REGATA_H
#define REGATA_H

#include <cstdint>

#include "race_rules/caixa.h"
#include "race_rules/curso.h"

// The state of one race, a plain value: the course, how far the sea has
// come, who took which gate, the count-down and the passes sailed. With
// the boats and the sea it is the whole of a race.
constexpr int passadas_de_contagem = 600; // 3 s at the race's pace of 200
constexpr int lado_da_boia = 20;

// A series of races (--series): how many, how many finished, who won them.
struct Serie {
    int corridas = 0; // 0: no series; else 3 or 5
    int feitas = 0;
    int vitorias[2] = {0, 0};
    bool operator==(const Serie&) const = default;
    bool acabou() const { return corridas > 0 && feitas >= corridas; }
};

struct Regata {
    int curso = 0;        // 0: no race yet
    Portas portas{};
    int percorrido = 0;   // pixels the sea has come down since the start
    int contagem = passadas_de_contagem; // passes left with the boats held
    int passadas = 0;     // passes sailed since the count-down ended
    std::uint8_t dono[total_de_portas] = {}; // bit 0: player 1 took it, bit 1: player 2
    int portas_tomadas[2] = {0, 0};
    bool terminada = false;
    bool pausada = false;     // P pressed: the race holds still
    bool pausa_presa = false; // P was held at the last pass: a press toggles once
    bool perguntando = false; // --confirm-escape: Escape pressed once, the race holds
    bool esc_preso = false;   // Escape was held at the last pass
    Serie serie;              // kept from one race of a series to the next
    bool escolha_presa = false; // Up or Down was held at the last pass of the result
    // --ghost: player 1 sails alone (player 2's boat is not in the race),
    // kept from one race to the next, and each gate taken scores how near
    // its middle the boat went through: 100 in the middle, 0 at the edge
    // of the room the boat had.
    bool sozinho = false;
    std::uint8_t precisao[2][total_de_portas] = {};
    bool operator==(const Regata&) const = default;
};

Regata comecar_regata(int curso);

// Where a gate's line is on the screen (the row through its buoys'
// middles), and its buoys: 0 the left one, 1 the right one.
int linha_da_porta(const Regata& r, int porta);
Caixa boia(const Regata& r, int porta, int lado);
// Some of the gate's buoys are on the screen.
bool porta_na_tela(const Regata& r, int porta);
// The gates not yet passed off the bottom of the screen nor taken.
int portas_restantes(const Regata& r);

// The buoys on the screen, at most this many.
constexpr int max_boias = 2 * total_de_portas;
struct Boias {
    Caixa caixas[max_boias];
    int total = 0;
};
Boias boias_na_tela(const Regata& r);

// The gate rule, once the sea (by `desceu` pixels) and the boats have moved:
// a boat whose middle crossed a gate's line this pass, from below it to on
// or above it, with its middle
// column inside the opening, takes the gate unless a boat took it before.
// Both in the same pass: it counts for both. After the last gate is taken
// or has left the screen the race is over, and counts in its series.
void tomar_portas(Regata& r, int desceu, const Caixa antes[2], const Caixa depois[2]);

// How near the middle a boat of box `b` went through the gate: 100 with its
// middle column on the gate's, 0 at the edge of the room the boat had
// (the opening less its width), and below; 0 for a boat wider than the
// opening (its buoys passed under it).
int precisao_na_porta(const Porta& p, const Caixa& b);
// A player's precision points over the gates taken.
int pontos_de_precisao(const Regata& r, int jogador);

// 0: a draw, else the player with more gates.
int vencedor(const Regata& r);
// 0: a series drawn, else the player with more races won.
int vencedor_da_serie(const Serie& s);

#endif
