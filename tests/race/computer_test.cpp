// The computer at the helm, from given views: towards the next gate it
// can see, off the edges, held in the count-down, round what bars it, and
// the same view always the same directions.
#include <gtest/gtest.h>

#include "race/computador.h"

namespace {

// A race with one gate, opening around column `centro`, its line at row `linha`.
Regata com_porta(int centro, int linha)
{
    Regata r = comecar_regata(1);
    r.contagem = 0;
    for (Porta& p : r.portas)
        p = {100000, 400, 120};
    r.portas[0] = {0, static_cast<short>(centro), 120};
    r.percorrido = linha;
    return r;
}

Vista vista(const Regata* r, Caixa eu, short direcao = 1)
{
    Vista v;
    v.eu = eu;
    v.direcao = direcao;
    v.outro = {700, 500, 65, 177};
    v.regata = r;
    return v;
}

const Caixa em_pe{300, 300, 65, 177}; // middle column 332, middle row 388

TEST(Computer, SteersTowardsTheNextGate)
{
    const Regata direita = com_porta(600, 100);
    const Regata esquerda = com_porta(100, 100);
    const Regata alinhada = com_porta(332, 100);
    for (int nivel = menor_nivel; nivel <= maior_nivel; ++nivel) {
        EXPECT_EQ(pilotar(vista(&direita, em_pe), nivel), (Leme{false, false, true, false})) << nivel;
        EXPECT_EQ(pilotar(vista(&esquerda, em_pe), nivel), (Leme{false, false, false, true})) << nivel;
        // In line with it: upright, towards the row its level sails at.
        const Leme l = pilotar(vista(&alinhada, em_pe), nivel);
        EXPECT_FALSE(l.direita || l.esquerda) << nivel;
        // Lying in line: it turns upright (a lying boat is wider than the opening).
        const Leme deitado = pilotar(vista(&alinhada, {244, 360, 177, 65}, 2), nivel);
        EXPECT_TRUE(deitado.cima || deitado.baixo) << nivel;
    }
}

TEST(Computer, SeesNoGateBeforeItShows)
{
    // In the middle of the screen, where it waits for a gate: it steers for
    // one on the screen, not for one above it, taken, or passed.
    const Caixa meio{368, 300, 65, 177};
    const Regata na_tela = com_porta(600, 5), acima = com_porta(600, -11),
                 passada = com_porta(600, 389);
    EXPECT_TRUE(pilotar(vista(&na_tela, meio), 3).direita);
    EXPECT_FALSE(pilotar(vista(&acima, meio), 3).direita);
    Regata tomada = com_porta(600, 100);
    tomada.dono[0] = 2;
    EXPECT_FALSE(pilotar(vista(&tomada, meio), 3).direita);
    EXPECT_FALSE(pilotar(vista(&passada, meio), 3).direita);
}

TEST(Computer, KeepsOffTheEdges)
{
    // Every corner, every orientation, a target beyond the edge: no move
    // that takes any frame it may turn into past 8 pixels of an edge.
    const Regata fora_esquerda = com_porta(0, 100);
    const Regata fora_direita = com_porta(800, 100);
    struct Caso {
        Caixa eu;
        short direcao;
        const Regata* r;
    } casos[] = {
        {{8, 300, 65, 177}, 1, &fora_esquerda},
        {{8, 300, 177, 65}, 2, &fora_esquerda},
        {{615, 300, 177, 65}, 2, &fora_direita},
        {{700, 300, 65, 177}, 1, &fora_direita},
        {{300, 8, 65, 177}, 1, nullptr},
        {{300, 415, 65, 177}, 1, nullptr},
    };
    for (const Caso& c : casos)
        for (int relogio : {0, 250, 500, 750})
            for (int nivel = 1; nivel <= 3; ++nivel) {
                Vista v = vista(c.r, c.eu, c.direcao);
                v.relogio = relogio;
                const Leme l = pilotar(v, nivel);
                EXPECT_TRUE(!l.esquerda || c.eu.x > 8);
                EXPECT_TRUE(!l.cima || c.eu.y > 8);
                EXPECT_TRUE(!l.direita || c.eu.x + 177 < 792);
                EXPECT_TRUE(!l.baixo || c.eu.y + 177 < 592);
            }
}

TEST(Computer, SailsAboutInFreeSailing)
{
    // Its point to sail for changes with the sea's clock: over a cycle it
    // moves more than one way.
    int direcoes = 0;
    Leme antes;
    for (int relogio = 0; relogio < 1000; relogio += 250) {
        Vista v = vista(nullptr, em_pe);
        v.relogio = relogio;
        const Leme l = pilotar(v, 2);
        direcoes += !(l == antes);
        antes = l;
    }
    EXPECT_GE(direcoes, 2);
}

TEST(Computer, IsHeldByTheCountDownAndDeterministic)
{
    Regata r = com_porta(600, 100);
    r.contagem = 10;
    EXPECT_EQ(pilotar(vista(&r, em_pe), 3), Leme{});
    r.contagem = 0;
    EXPECT_EQ(pilotar(vista(&r, em_pe), 3), pilotar(vista(&r, em_pe), 3));
    // Level 1 lets every other pass go by.
    Vista v = vista(&r, em_pe);
    v.relogio = 1;
    EXPECT_EQ(pilotar(v, 1), Leme{});
}

TEST(Computer, GoesRoundWhatBarsIt)
{
    // Barred to the right, where the gate is: up or down instead, never
    // into the bar.
    const Regata r = com_porta(600, 100);
    Vista v = vista(&r, em_pe);
    v.bloqueio.direita = true;
    const Leme l = pilotar(v, 3);
    EXPECT_FALSE(l.direita);
    EXPECT_TRUE(l.cima || l.baixo);
    // Barred up as well: down.
    v.bloqueio.cima = true;
    EXPECT_EQ(pilotar(v, 3), (Leme{false, true, false, false}));
}

} // namespace
