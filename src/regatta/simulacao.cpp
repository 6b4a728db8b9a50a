/*
 * Plays whole races between two computer-steered boats and prints their results. The constructor
 * registers this object's own members as the input source and the observed state, so the loop in
 * correr draws on them. One object serves a whole series of races.
 */
#include "regatta/simulacao.h"

#include <cstdio>

#include "regatta/passo.h"
#include "race/resultado.h"
#include "sessions/estado.h"
#include "settings/opcoes.h"

Simulacao::Simulacao(const int niveis[2]) : computador(ninguem, niveis)
{
    usar_fonte(&computador);
    j1.setoutro(&j2);
    j2.setoutro(&j1);
    observar_estado(nullptr, &j1, &j2);
    observar_regata(&r);
}

Simulacao::~Simulacao()
{
    // The observers hold pointers to members, so these are withdrawn before the members are
    // destroyed.
    observar_regata(nullptr);
    observar_estado(nullptr, nullptr, nullptr);
    usar_fonte(nullptr);
}

const Regata& Simulacao::correr(int curso)
{
    largada(r, curso, j1, j2, mar);
    while (!r.terminada) {
        comecar_passo(Laco::JOGO);
        passo_da_regata(r, j1, j2, mar);
    }
    return r;
}

int simular_regatas(int primeiro, int corridas)
{
    Simulacao s(opcoes().computador);
    Placar placar;
    int curso = primeiro;
    for (int i = 0; i < corridas; ++i, curso = curso_seguinte(curso)) {
        // This refers to the member that the next race reuses, so count and print it before correr
        // runs again.
        const Regata& r = s.correr(curso);
        placar.contar(r);
        std::printf("%s\n", linha_do_resultado(r, opcoes().ritmo_da_regata).c_str());
    }
    if (corridas > 1)
        std::printf("%s\n", linha_do_placar(placar).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
