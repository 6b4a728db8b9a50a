/*
 * Runs whole races with the computer at the keys and prints their results. correr starts a race
 * and repeats view, command and step until the state says it has ended. simular_regatas calls it
 * for one course after another, counts each result and adjusts the adapting levels between races.
 * One state serves all the races.
 */
#include "race_screen/simulacao.h"

#include <cstdio>

#include "race_rules/resultado.h"
#include "race_screen/fonte_do_computador.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "state/passo.h"
#include "state/passo_da_regata.h"

Simulacao::Simulacao(const int niveis[2], const Regras& regras)
    : nivel{niveis[0], niveis[1]}, e(estado_inicial(regras))
{
    // Set whatever `regras` says: correr waits for the end of a race.
    e.regras.regata = true;
    e.regata.serie = {regras.serie};
    e.regata.sozinho = regras.fantasma;
}

// The result is the object's own state, which the next call overwrites, so it must be read before
// then.
const Regata& Simulacao::correr(int curso)
{
    // A game of the race, on its course, as JOGAR starts it.
    e.tela = Tela::JOGO;
    e.laco = Laco::JOGO;
    largada(e.regata, curso, e.barcos, e.mar);
    while (!e.regata.terminada) {
        Comando c;
        // Both players choose from the state before the step, so neither sees the other's choice.
        // Alone, the second player's part stays as Comando makes it.
        for (int j = 0; j < (e.regata.sozinho ? 1 : 2); ++j) {
            const Vista v = vista_de(j + 1, e.barcos, e.mar, &e.regata, e.regras.giro_centrado);
            c.jogador[j] = parte_de(pilotar(v, nivel[j]));
        }
        passo(e, c);
    }
    return e.regata;
}

int simular_regatas(int primeiro, int corridas)
{
    const Opcoes& o = opcoes();
    Simulacao s(o.computador,
                {o.giro_centrado, o.ponteiro_ao_mover, o.esc_uma_vez, true, o.curso, false, o.serie, o.fantasma});
    Placar placar;
    int curso = primeiro;
    for (int i = 0; i < corridas; ++i, curso = curso_seguinte(curso)) {
        const Regata& r = s.correr(curso);
        placar.contar(r);
        std::printf("%s\n", linha_do_resultado(r, o.ritmo_da_regata).c_str());
        if (const std::string serie = linha_da_serie(r); !serie.empty())
            std::printf("%s\n", serie.c_str());
        // An adapting computer follows its results against the other player.
        for (int j = 0; j < 2; ++j)
            if (o.computador_auto[j]) {
                // Gates taken by the player, then by the other; the new level holds from the next
                // race.
                const int n =
                    nivel_seguinte(s.nivel_de(j), r.portas_tomadas[j], r.portas_tomadas[1 - j]);
                if (n != s.nivel_de(j))
                    std::fprintf(stderr,
                                 "barcos: the computer at player %d's keys now sails at level %d\n",
                                 j + 1, n);
                s.definir_nivel(j, n);
            }
    }
    if (corridas > 1)
        std::printf("%s\n", linha_do_placar(placar).c_str());
    // Flushed here so that output that could not be written gives exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
