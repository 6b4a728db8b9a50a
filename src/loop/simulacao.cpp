/*
 * Runs races without drawing, using the same passo_da_regata as the played loop, with the
 * computer's source answering over one that presses nothing. The options must be set beforehand,
 * since the players' levels and the pace are read from them. The source, boats and race are locals
 * handed out by address, so they are registered before the first step and withdrawn before the
 * return.
 */
#include "loop/simulacao.h"

#include <cstdio>

#include "Cenario.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "input/fonte_do_computador.h"
#include "race/passo.h"
#include "race/resultado.h"
#include "sessions/estado.h"
#include "settings/opcoes.h"

namespace {

// Nobody at the keys: the computer answers for both players.
class Ninguem : public Fonte {
public:
    void passo(Laco) override {}
    bool acao(Acao) override { return false; }
    int ponteiro_x() override { return 0; }
    int ponteiro_y() override { return 0; }
    bool botao() override { return false; }
    bool saida() override { return false; }
};

} // namespace

int simular_regatas(int primeiro, int corridas)
{
    Ninguem ninguem;
    FonteDoComputador computador(ninguem, opcoes().computador);
    usar_fonte(&computador);
    Jogador j1;
    Jogador2 j2;
    Cenario mar;
    Regata r;
    j1.setoutro(&j2);
    j2.setoutro(&j1);
    observar_estado(nullptr, &j1, &j2);
    observar_regata(&r);
    Placar placar;
    int curso = primeiro;
    for (int i = 0; i < corridas; ++i, curso = curso_seguinte(curso)) {
        largada(r, curso, j1, j2, mar);
        // Only the race itself ends this loop; no key or request to leave is looked at.
        while (!r.terminada) {
            comecar_passo(Laco::JOGO);
            passo_da_regata(r, j1, j2, mar);
        }
        placar.contar(r);
        std::printf("%s\n", linha_do_resultado(r, opcoes().ritmo_da_regata).c_str());
    }
    if (corridas > 1)
        std::printf("%s\n", linha_do_placar(placar).c_str());
    observar_regata(nullptr);
    observar_estado(nullptr, nullptr, nullptr);
    usar_fonte(nullptr);
    // Output is buffered, so a failed write may show only at this flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
