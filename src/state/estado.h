#ifndef ESTADO_H
#define ESTADO_H

#include <type_traits>

#include "input/fonte.h"
#include "race_rules/regata.h"

struct Opcoes;

// Everything the rules of the three screens use, as one plain value: copy
// it to save, assign it to restore, hash it to compare. Nothing in it
// points anywhere.

// A boat's fields and flags, as Personagem holds them.
struct Barco {
    short x = 0, y = 0, h = 0, l = 0, vx = 0, vy = 0, sx = 0, sy = 0;
    short direcao = 1;
    bool colisaocima = false, colisaobaixo = false, colisaodireita = false,
         colisaoesquerda = false;
    bool operator==(const Barco&) const = default;
};

// The sea's, as Cenario holds them.
struct Mar {
    short x = 0, y = 0, v = 0, RV = 0;
    bool operator==(const Mar&) const = default;
};

// The switches of the settings that change a rule.
struct Regras {
    bool giro_centrado = false;
    bool ponteiro_ao_mover = false;
    bool esc_uma_vez = false;
    bool regata = false; // a game is a race
    int curso = 0;       // the first race's course; 0: course 1
    bool confirmar_esc = false; // in a race Escape asks once before it leaves
    int serie = 0;              // races in a series, 3 or 5; 0: none
    bool fantasma = false;      // --ghost: player 1 races alone
    bool operator==(const Regras&) const = default;
};

// Which screen runs; FIM once the root menu has been left.
enum class Tela : unsigned char { RAIZ, CREDITOS, JOGO, FIM, RECORDES };

// Where the root menu's pass goes on when its next stretch begins: at the
// top of a pass, or after a wait in its middle (the play loop or the credits
// that Enter or a click ran, the rest after a step of the cursor).
enum class Retomada : unsigned char {
    TOPO,
    APOS_ENTER,    // the menus' keys next
    APOS_DESCANSO, // the pointer next
    APOS_ZONA1,    // the second zone next
    APOS_ZONA2,    // the third zone next
    APOS_ZONA3,    // the fourth zone next (with races)
};

struct Estado {
    Barco barcos[2];
    Mar mar;
    // The root menu: its option, the option it told at the end of its last
    // pass, and with --pointer-on-move where the pointer was last seen.
    short opcao = 1;
    short opcao_anotada = 0;
    bool visto = false;
    short antes_x = 0, antes_y = 0;
    // In the middle of a pass: whether the pointer counted as moved.
    bool moveu = true;
    Tela tela = Tela::RAIZ;
    Retomada retomada = Retomada::TOPO;
    // The screen below the menu waits for Escape to be let go.
    bool esperando_esc = false;
    // The loop whose stretch ran last: part of the summary.
    Laco laco = Laco::RAIZ;
    Regras regras;
    // The race of --regatta, kept between games like the sea and the boats.
    Regata regata;
    bool operator==(const Estado&) const = default;
};
static_assert(std::is_trivially_copyable_v<Estado>);

// The rule switches of the options in effect.
Regras regras_de(const Opcoes& o);
// The state as the program starts, before the root menu's first pass.
Estado estado_inicial(const Regras& regras);
// A boat's start values: upright on the down frame at (x, 250).
Barco barco_inicial(short x);
// The sea's: its top 1200 pixels above the screen, moving 1 pixel a moving pass.
Mar mar_inicial();

#endif
