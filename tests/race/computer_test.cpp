// The computer at the helm, from given states: towards the next gate it
// can see, held in the count-down, round the other boat under either turn
// rule, back from below the screen, and the same state always the same keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "race_screen/fonte_do_computador.h"
#include "race_screen/simulacao.h"
#include "state/passo.h"
#include "state/passo_da_regata.h"

namespace {

const Mar mar_da_largada{0, -1200, 1, 0};

// A race past its count-down with one gate, opening around column
// `centro`, its line at row `linha`.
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

Barco barco(int x, int y, bool deitado = false)
{
    Barco b = barco_inicial(static_cast<short>(x));
    b.y = static_cast<short>(y);
    if (deitado) {
        b.l = 177;
        b.h = 65;
        b.direcao = 2;
    }
    return b;
}

// Player 1's keys, the other boat out of its way in the bottom right.
Leme leme(const Regata* r, const Barco& eu, int nivel, bool centrado)
{
    const Barco barcos[2] = {eu, barco(700, 410)};
    return pilotar(vista_de(1, barcos, mar_da_largada, r, centrado), nivel);
}

TEST(Computer, SteersTowardsTheNextGate)
{
    const Regata direita = com_porta(600, 100);
    const Regata esquerda = com_porta(100, 100);
    const Regata alinhada = com_porta(332, 100);
    const Barco em_pe = barco(300, 300); // middle column 332
    for (const bool centrado : {false, true})
        for (int nivel = menor_nivel; nivel <= maior_nivel; ++nivel) {
            SCOPED_TRACE(testing::Message() << "level " << nivel << ", centred " << centrado);
            EXPECT_EQ(leme(&direita, em_pe, nivel, centrado), (Leme{false, false, true, false}));
            EXPECT_EQ(leme(&esquerda, em_pe, nivel, centrado), (Leme{false, false, false, true}));
            // In line with it: upright, towards the row its level sails at.
            const Leme l = leme(&alinhada, em_pe, nivel, centrado);
            EXPECT_FALSE(l.direita || l.esquerda);
            // Lying in line: it stands up (a lying boat is wider than the opening).
            const Leme deitado = leme(&alinhada, barco(244, 360, true), nivel, centrado);
            EXPECT_TRUE(deitado.cima || deitado.baixo);
        }
}

TEST(Computer, SeesNoGateBeforeItShows)
{
    // In the middle of the screen, where it waits for a gate: it steers for
    // one on the screen, not for one above it, taken, or passed.
    const Barco meio = barco(368, 300);
    const Regata na_tela = com_porta(600, 5), acima = com_porta(600, -11),
                 passada = com_porta(600, 389);
    EXPECT_TRUE(leme(&na_tela, meio, 3, false).direita);
    EXPECT_FALSE(leme(&acima, meio, 3, false).direita);
    Regata tomada = com_porta(600, 100);
    tomada.dono[0] = 2;
    EXPECT_FALSE(leme(&tomada, meio, 3, false).direita);
    EXPECT_FALSE(leme(&passada, meio, 3, false).direita);
}

// Both boats steered by computers from the start of a race on `curso`.
Regata corrida(int curso, int nivel1, int nivel2, bool centrado)
{
    const int niveis[2] = {nivel1, nivel2};
    Regras regras;
    regras.giro_centrado = centrado;
    Simulacao s(niveis, regras);
    return s.correr(curso);
}

TEST(Computer, GetsRoundTheOtherBoat)
{
    // From the start the boats cross each other's way to the first gate;
    // there the turn onto the other boat is refused or barred, and a
    // computer that held on to it stood still for the race. On these
    // courses the top level takes most gates from either side, under either rule.
    for (const int curso : {3, 7, 9, 12})
        for (const bool centrado : {false, true}) {
            SCOPED_TRACE(testing::Message() << "course " << curso << ", centred " << centrado);
            EXPECT_GE(corrida(curso, maior_nivel, 1, centrado).portas_tomadas[0], 8);
            EXPECT_GE(corrida(curso, 1, maior_nivel, centrado).portas_tomadas[1], 8);
        }
}

TEST(Computer, SailsClearOfTheOtherBoatToTurn)
{
    // Upright beside the other boat, with the gate across beyond it: the
    // turn that lies it down would land on the other boat, so it sails up
    // or down until the turn is free, turns, and crosses. Once it stood
    // there for the rest of the race.
    struct Caso {
        const char* nome;
        Barco outro;
        bool centrado;
    };
    Barco deitado = barco(404, 162, true);
    const Caso casos[] = {
        {"lying beside it", deitado, false},
        {"upright beside it", barco(408, 162), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Regata r = com_porta(690, 0);
        Barco barcos[2] = {barco(338, 162), c.outro};
        Mar m = mar_da_largada;
        int mais_longe = 0;
        for (int i = 0; i < 400; ++i) {
            const Parte p = parte_de(pilotar(vista_de(1, barcos, m, &r, c.centrado), maior_nivel));
            passo_da_regata(r, barcos, m, c.centrado,
                            [&](int j, int d) { return j == 0 && p.direcao[d]; });
            mais_longe = std::max(mais_longe, barcos[0].x + barcos[0].l / 2);
        }
        // Its middle got past the other boat's.
        EXPECT_GT(mais_longe, c.outro.x + c.outro.l / 2);
    }
}

TEST(Computer, ComesBackFromBelowTheScreen)
{
    // Pushed down past the bottom by a buoy, lying or upright: it sails
    // back up onto the screen.
    for (const bool deitado : {false, true})
        for (const bool centrado : {false, true}) {
            SCOPED_TRACE(testing::Message() << "lying " << deitado << ", centred " << centrado);
            Regata r = com_porta(400, 100);
            Barco barcos[2] = {barco(300, 619, deitado), barco(600, 100)};
            Mar m = mar_da_largada;
            for (int i = 0; i < 400; ++i) {
                const Leme l = pilotar(vista_de(1, barcos, m, &r, centrado), 3);
                const Parte p = parte_de(l);
                passo_da_regata(r, barcos, m, centrado, [&](int j, int d) { return j == 0 && p.direcao[d]; });
            }
            EXPECT_LE(barcos[0].y + barcos[0].h, 600);
        }
}

TEST(Computer, SailsAboutInFreeSailing)
{
    // Its point to sail for changes with the sea's clock: over a cycle it
    // moves more than one way.
    int direcoes = 0;
    Leme antes;
    const Barco barcos[2] = {barco(300, 300), barco(700, 410)};
    for (short relogio = 0; relogio < 1000; relogio += 250) {
        Mar m = mar_da_largada;
        m.RV = relogio;
        const Leme l = pilotar(vista_de(1, barcos, m, nullptr, false), 2);
        direcoes += !(l == antes);
        antes = l;
    }
    EXPECT_GE(direcoes, 2);
}

TEST(Computer, KeepsOffTheEdgesInFreeSailing)
{
    // Two computers sailing about for a while, under either turn rule: every
    // frame of both boats on the screen.
    for (const bool centrado : {false, true}) {
        Regras regras;
        regras.giro_centrado = centrado;
        Estado e = estado_inicial(regras);
        e.tela = Tela::JOGO;
        e.laco = Laco::JOGO;
        int fora = 0;
        for (int i = 0; i < 4000; ++i) {
            Comando c;
            for (int j = 0; j < 2; ++j)
                c.jogador[j] = parte_de(pilotar(vista_de(j + 1, e.barcos, e.mar, nullptr, centrado), 2));
            passo(e, c);
            for (const Barco& b : e.barcos)
                fora += b.x < 0 || b.y < 0 || b.x + b.l > 800 || b.y + b.h > 600;
        }
        EXPECT_EQ(fora, 0) << "centred " << centrado;
    }
}

TEST(Computer, TheAdaptingLevelFollowsTheResults)
{
    const struct {
        int nivel, computador, pessoa, depois;
    } casos[] = {
        {3, 2, 5, 4},  // lost by 3: up
        {3, 3, 5, 3},  // lost by 2: stays
        {3, 8, 5, 2},  // won by 3: down
        {3, 6, 6, 3},  // a draw
        {5, 0, 12, 5}, // never past the top
        {1, 12, 0, 1}, // nor the bottom
    };
    for (const auto& c : casos)
        EXPECT_EQ(nivel_seguinte(c.nivel, c.computador, c.pessoa), c.depois)
            << c.nivel << ": " << c.computador << " against " << c.pessoa;
}

TEST(Computer, IsHeldByTheCountDownAndDeterministic)
{
    Regata r = com_porta(600, 100);
    const Barco em_pe = barco(300, 300);
    r.contagem = 10;
    EXPECT_EQ(leme(&r, em_pe, 3, false), Leme{});
    r.contagem = 0;
    EXPECT_EQ(leme(&r, em_pe, 3, false), leme(&r, em_pe, 3, false));
    // Level 1 lets every other pass go by.
    r.passadas = 1;
    EXPECT_EQ(leme(&r, em_pe, 1, false), Leme{});
}

} // namespace
