#ifndef REGATA_NO_ESTADO_H
#define REGATA_NO_ESTADO_H

#include "race_rules/bloqueio.h"
#include "race_rules/regata.h"
#include "state/estado.h"
#include "state/regras.h"

// A race's rules on the boats and the sea as values: the step runs them
// with a pass's command, the race's screen with the answers of the source
// in use. No drawing, no wait, no library call.

Caixa caixa_de(const Barco& b);

// The start of a race on the course: the boats and the sea as at the start
// of the first game.
void largada(Regata& r, int curso, Barco barcos[2], Mar& m);
// A new game in a race: the course it left, the next one after a finish,
// or `primeiro` (course 1 when 0) at the first game; in a series of
// `serie` races (0: none), the one it left, or a new one after the last;
// `sozinho` (--ghost): player 1 alone, starting in the middle.
void regata_do_jogo(Regata& r, int primeiro, int serie, bool sozinho, Barco barcos[2], Mar& m);

// The choice of what follows a race, one step down (1) or up (-1) the
// list none, 3, 5, round.
int serie_seguinte(int corridas, int passo);

// The parts of a race's pass around the boats' moves.
// The first `quantos` boats (2, or 1 alone) are in the race.
void bloquear_barcos(Barco barcos[2], int quantos, const Boias& boias);
int descer_mar(Regata& r, Mar& m);
void empurrar(Barco& b, const Barco* outro, const Boias& boias);

// Escape at the top of a race's pass, held or not: true when the game
// leaves. With `confirmar` (--confirm-escape), during a race the first press
// asks and holds the race, a second one leaves; held on, it does nothing
// more. Without it, or on the result, Escape held leaves.
bool sair_da_regata(Regata& r, bool esc, bool confirmar);

// One pass after its picture: both boats' flags against the other boat and
// the buoys on the positions just shown, the sea's step (a buoy it carries
// onto a boat pushes the boat down, or passes under it), the boats' moves
// once the count-down is over (`preso(j, d)`: player j + 1 holds direction
// d), the gates. Alone, player 2's boat is not in the race: it neither
// moves nor bars.
template <typename Preso>
void passo_da_regata(Regata& r, Barco barcos[2], Mar& m, bool centrado, Preso&& preso)
{
    if (r.terminada)
        return;
    const int quantos = r.sozinho ? 1 : 2;
    const Caixa antes[2] = {caixa_de(barcos[0]), caixa_de(barcos[1])};
    bloquear_barcos(barcos, quantos, boias_na_tela(r));
    const int desceu = descer_mar(r, m);
    const Boias boias = boias_na_tela(r);
    for (int j = 0; j < quantos; ++j)
        empurrar(barcos[j], quantos > 1 ? &barcos[1 - j] : nullptr, boias);
    if (r.contagem > 0) {
        --r.contagem;
        return;
    }
    // The boat that moves first, and so has the way when both make for one
    // place, changes every pass.
    for (int k = 0; k < quantos; ++k) {
        const int j = (k + r.passadas) % quantos;
        mover_barco(barcos[j], quantos > 1 ? &barcos[1 - j] : nullptr, centrado, &boias,
                    [&](int d) { return preso(j, d); });
    }
    ++r.passadas;
    const Caixa depois[2] = {caixa_de(barcos[0]), caixa_de(barcos[1])};
    tomar_portas(r, desceu, antes, depois);
}

// A game's pass in a race, after its picture: on the result Enter races the
// next course, and Up or Down pressed (`escolha` -1 or 1, 0 for neither)
// chooses what comes next, one race, a series of 3 or of 5 (a new series
// from the next race on; not alone). During the race P pressed (held now and not at the last
// pass) pauses or resumes it; while it asks whether to leave, P or Enter
// goes on; a race paused or asking holds still: no sea, no boat, no time.
// True when the race's own pass ran (a ghost steps with it).
template <typename Preso>
bool passo_do_jogo_da_regata(Regata& r, Barco barcos[2], Mar& m, bool centrado, bool pausa,
                             bool enter, int escolha, Preso&& preso)
{
    if (r.terminada) {
        const bool escolheu = escolha != 0 && !r.escolha_presa;
        r.escolha_presa = escolha != 0;
        if (escolheu && !r.sozinho)
            r.serie = {serie_seguinte(r.serie.corridas, escolha)};
        if (enter)
            largada(r, curso_seguinte(r.curso), barcos, m);
        return false;
    }
    const bool apertou = pausa && !r.pausa_presa;
    r.pausa_presa = pausa;
    if (r.perguntando) {
        if (apertou || enter)
            r.perguntando = false;
        return false;
    }
    if (apertou)
        r.pausada = !r.pausada;
    if (r.pausada)
        return false;
    passo_da_regata(r, barcos, m, centrado, preso);
    return true;
}

#endif
