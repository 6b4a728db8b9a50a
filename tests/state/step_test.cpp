// The step of a pass with a given command: each direction free and blocked,
// the bounds, the turns, the sea's rhythm, Escape and the menus' way through
// the screens.
#include "state/passo.h"
#include "state/regras.h"

#include <gtest/gtest.h>

namespace {

Comando segurando(int jogador, int direcao)
{
    Comando c;
    c.jogador[jogador].direcao[direcao] = true;
    return c;
}

Estado no_jogo()
{
    Estado e = estado_inicial({});
    e.tela = Tela::JOGO;
    return e;
}

enum { CIMA, BAIXO, DIREITA, ESQUERDA };

TEST(Step, EachDirectionFreeAndBlocked)
{
    struct Caso {
        const char* nome;
        int direcao;
        short x, y;           // player 1 from the down frame, upright
        short x2, y2;         // player 2
        short esperado_x, esperado_y;
    } casos[] = {
        {"down, free", BAIXO, 250, 250, 450, 250, 250, 251},
        {"up, free", CIMA, 250, 250, 450, 250, 250, 249},
        {"up at the top edge", CIMA, 250, 0, 450, 250, 250, 0},
        {"down at the bottom edge", BAIXO, 250, 423, 450, 0, 250, 423},
        {"down one short of the edge", BAIXO, 250, 422, 450, 0, 250, 423},
        {"up, player 2 just above", CIMA, 250, 250, 250, 73, 250, 250},
        {"down, player 2 just below", BAIXO, 250, 250, 250, 427, 250, 250},
        // A turn to lying keeps the middle line: +56 on y, then the step.
        {"right turns, free", DIREITA, 250, 250, 600, 0, 251, 306},
        {"left turns, free", ESQUERDA, 250, 250, 600, 0, 249, 306},
        {"right, player 2 touching", DIREITA, 250, 250, 315, 250, 250, 250},
        {"left, player 2 touching", ESQUERDA, 250, 250, 185, 250, 250, 250},
        {"left at the left edge", ESQUERDA, 0, 250, 450, 250, 0, 250},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Estado e = no_jogo();
        e.barcos[0].x = c.x;
        e.barcos[0].y = c.y;
        e.barcos[1].x = c.x2;
        e.barcos[1].y = c.y2;
        passo(e, segurando(0, c.direcao));
        EXPECT_EQ(e.barcos[0].x, c.esperado_x);
        EXPECT_EQ(e.barcos[0].y, c.esperado_y);
        // Player 2 held nothing.
        EXPECT_EQ(e.barcos[1].x, c.x2);
        EXPECT_EQ(e.barcos[1].y, c.y2);
    }
}

TEST(Step, OnlyTheFirstAllowedMoveOfAPassIsTaken)
{
    Estado e = no_jogo();
    Comando c;
    c.jogador[1] = {{true, true, false, true}}; // up and down and left
    passo(e, c);
    EXPECT_EQ(e.barcos[1].y, 249);
    EXPECT_EQ(e.barcos[1].x, 450);
    // Up blocked by the top edge: down is next.
    e.barcos[1].y = 0;
    passo(e, c);
    EXPECT_EQ(e.barcos[1].y, 1);
}

TEST(Step, TheCentredTurnIsRefusedOnlyWhereTheFramesOverlap)
{
    // Player 1 upright at (250, 250) turns right about its middle onto
    // columns 195 to 371 and rows 306 to 370 after its step; player 2 placed
    // so that the new frame just touches it or overlaps it by one column.
    for (const auto& [x2, recusado] : {std::pair<short, bool>{372, false}, {371, true}}) {
        SCOPED_TRACE(x2);
        Estado e = no_jogo();
        e.regras.giro_centrado = true;
        e.barcos[1].x = x2;
        e.barcos[1].y = 380 - 177; // its rows reach the turned frame's rows
        passo(e, segurando(0, DIREITA));
        EXPECT_EQ(e.barcos[0].direcao, recusado ? 1 : 2);
    }
}

TEST(Step, TheSeaCreepsSevenPassesInFifteenAndJumpsBack)
{
    Estado e = no_jogo();
    std::vector<short> ys;
    for (int i = 0; i < 30; ++i) {
        passo(e, Comando{});
        ys.push_back(e.mar.y);
    }
    // 7 moves, 8 rests, then again.
    EXPECT_EQ(ys[6], -1193);
    EXPECT_EQ(ys[14], -1193);
    EXPECT_EQ(ys[21], -1186);
    Mar m{0, -616, 1, 0};
    mover_mar(m);
    EXPECT_EQ(m.y, -1200);
    m = {0, -616, 1, 999};
    mover_mar(m);
    EXPECT_EQ(m.RV, 0);
    EXPECT_EQ(m.y, -616); // 999 % 15 = 9: a resting pass
}

TEST(Step, EscapeLeavesTheGameAndWithOnePressPerScreenWaitsForItsRelease)
{
    Comando esc;
    esc.esc = true;
    Estado e = no_jogo();
    passo(e, esc);
    EXPECT_EQ(e.tela, Tela::RAIZ);

    e = no_jogo();
    e.regras.esc_uma_vez = true;
    passo(e, esc);
    EXPECT_EQ(e.tela, Tela::JOGO);
    EXPECT_TRUE(e.esperando_esc);
    const Estado esperando = e;
    passo(e, esc);
    EXPECT_EQ(e, esperando) << "still held: still waiting, nothing moves";
    passo(e, Comando{});
    EXPECT_EQ(e.tela, Tela::RAIZ);
}

TEST(Step, EnterAndAClickInTheFirstZoneBothRunTheGameInOnePass)
{
    Estado e = estado_inicial({});
    Comando c;
    c.enter = true;
    c.botao = true;
    c.ponteiro_x = 300;
    c.ponteiro_y = 300;
    Comando esc;
    esc.esc = true;
    int jogos = 0;
    passo(e, c); // Enter on option 1
    for (int i = 0; i < 4 && e.tela != Tela::FIM; ++i) {
        if (e.tela == Tela::JOGO) {
            ++jogos;
            passo(e, esc); // leaves the game
            ASSERT_EQ(e.tela, Tela::RAIZ);
            passo(e, c); // the menu's pass goes on: the click runs it again
        }
    }
    EXPECT_EQ(jogos, 2);
    EXPECT_EQ(e.retomada, Retomada::TOPO);
}

TEST(Step, TheMenusCursorWrapsAndTheThirdOptionLeaves)
{
    Estado e = estado_inicial({});
    Comando cima;
    cima.menu_cima = true;
    passo(e, cima);
    EXPECT_EQ(e.opcao, 3);
    EXPECT_EQ(e.opcao_anotada, 0) << "told at the end of the pass, after the rest";
    passo(e, Comando{});
    EXPECT_EQ(e.opcao_anotada, 3);
    Comando enter;
    enter.enter = true;
    passo(e, enter);
    EXPECT_EQ(e.tela, Tela::FIM);
    const Estado fim = e;
    passo(e, enter);
    EXPECT_EQ(e, fim);
}

// The boats' contact is the race's blocking rule with no buoy. Kept equal,
// over a million boxes near each other and at the 16-bit edges, to the
// test as the boats' contact is described: the horizontal flag from where
// the other's left edge lies, the vertical one from its top, all cleared
// when no vertical flag is set.
TEST(Step, TheBoatsContactIsTheRaceBlockingRuleWithNoBuoy)
{
    auto described = [](Barco& b, const Barco& o) {
        const int ox = o.x, oy = o.y, oh = o.h, ol = o.l;
        const bool linhas = oy <= b.y + b.h && b.y <= oy + oh;
        const bool colunas = ox <= b.x + b.l && b.x <= ox + ol;
        if (b.x <= ox && ox <= b.x + b.l && linhas)
            b.colisaodireita = true;
        else if (ox <= b.x && b.x <= ox + ol && linhas)
            b.colisaoesquerda = true;
        if (oy <= b.y && b.y <= oy + oh && colunas) {
            b.colisaocima = true;
            return;
        }
        if (b.y <= oy && oy <= b.y + b.h && colunas) {
            b.colisaobaixo = true;
            return;
        }
        b.colisaocima = b.colisaobaixo = b.colisaodireita = b.colisaoesquerda = false;
    };
    std::uint64_t seed = 12345;
    auto next = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return std::uint32_t(seed >> 33);
    };
    for (int i = 0; i < 1000000; ++i) {
        const bool edge = i % 10 == 0;
        auto coord = [&] { return short(edge ? int(next() % 65536) - 32768 : int(next() % 200) - 100); };
        auto size = [&] { return short(edge ? int(next() % 65536) - 32768 : int(next() % 120)); };
        Barco b, o;
        b.x = coord(), b.y = coord(), b.l = size(), b.h = size();
        o.x = coord(), o.y = coord(), o.l = size(), o.h = size();
        const std::uint32_t flags = next();
        b.colisaocima = flags & 1, b.colisaobaixo = flags & 2, b.colisaodireita = flags & 4,
        b.colisaoesquerda = flags & 8;
        Barco ours = b, theirs = b;
        testar_contato(ours, o);
        described(theirs, o);
        ASSERT_EQ(ours, theirs) << "case " << i << ": b " << b.x << "," << b.y << " " << b.l << "x" << b.h
                                << " flags " << (flags & 15) << ", o " << o.x << "," << o.y << " " << o.l << "x"
                                << o.h;
    }
}

// A race's game as JOGAR starts it, past the count-down, player 1 holding up.
Estado na_regata(bool confirmar)
{
    Regras regras;
    regras.regata = true;
    regras.confirmar_esc = confirmar;
    Estado e = estado_inicial(regras);
    Comando enter;
    enter.enter = true;
    passo(e, enter); // the root menu's Enter: the game, its race from the start
    EXPECT_EQ(e.tela, Tela::JOGO);
    for (int i = 0; i < 700; ++i)
        passo(e, segurando(0, CIMA));
    return e;
}

TEST(Step, APressOfPHoldsTheRaceAndAnotherGoesOn)
{
    Estado e = na_regata(false);
    Comando p = segurando(0, CIMA);
    p.pausa = true;
    passo(e, p);
    ASSERT_TRUE(e.regata.pausada);
    const Estado parado = e;
    // Held, let go, the boat's key held, Enter: nothing of the race moves,
    // its time neither.
    Comando enter = segurando(0, CIMA);
    enter.enter = true;
    for (const Comando& c : {p, segurando(0, CIMA), segurando(0, CIMA), enter}) {
        passo(e, c);
        EXPECT_EQ(e.barcos[0], parado.barcos[0]);
        EXPECT_EQ(e.mar, parado.mar);
        EXPECT_EQ(e.regata.passadas, parado.regata.passadas);
        EXPECT_EQ(e.regata.percorrido, parado.regata.percorrido);
    }
    passo(e, p); // pressed again
    EXPECT_FALSE(e.regata.pausada);
    EXPECT_EQ(e.regata.passadas, parado.regata.passadas + 1);
    EXPECT_EQ(e.barcos[0].y, parado.barcos[0].y - 1);
    // Held on, it does not pause again.
    passo(e, p);
    EXPECT_FALSE(e.regata.pausada);
}

TEST(Step, EscapeInARaceAsksOnceWithTheOption)
{
    Comando esc;
    esc.esc = true;
    Comando p;
    p.pausa = true;
    // Without the option Escape leaves at once.
    Estado e = na_regata(false);
    passo(e, esc);
    EXPECT_EQ(e.tela, Tela::RAIZ);

    e = na_regata(true);
    passo(e, esc);
    EXPECT_EQ(e.tela, Tela::JOGO);
    EXPECT_TRUE(e.regata.perguntando);
    const Estado perguntando = e;
    passo(e, esc); // held on: nothing more
    EXPECT_EQ(e.tela, Tela::JOGO);
    EXPECT_EQ(e.regata.passadas, perguntando.regata.passadas) << "the race holds while it asks";
    passo(e, Comando{});
    passo(e, esc); // pressed again: leaves
    EXPECT_EQ(e.tela, Tela::RAIZ);

    // P, or Enter, goes on with the race instead.
    for (const bool com_p : {true, false}) {
        e = na_regata(true);
        passo(e, esc);
        passo(e, Comando{});
        Comando seguir = com_p ? p : Comando{};
        seguir.enter = !com_p;
        passo(e, seguir);
        EXPECT_FALSE(e.regata.perguntando);
        EXPECT_FALSE(e.regata.pausada);
        passo(e, esc);
        EXPECT_EQ(e.tela, Tela::JOGO) << "a new first press asks again";
    }
}

TEST(Step, WithRacesTheRootMenuHasFourOptionsAndTheRecords)
{
    Regras regras;
    regras.regata = true;
    Estado e = estado_inicial(regras);
    Comando cima, baixo, enter, esc;
    cima.menu_cima = true;
    baixo.menu_baixo = true;
    enter.enter = true;
    esc.esc = true;
    const auto pare = [&](const Comando& c) {
        // A cursor's step rests, and the pass ends with the next command.
        passo(e, c);
        if (e.retomada != Retomada::TOPO)
            passo(e, Comando{});
    };
    // Up from the first wraps to the fourth, QUIT; down again to PLAY.
    pare(cima);
    EXPECT_EQ(e.opcao, 4);
    pare(baixo);
    EXPECT_EQ(e.opcao, 1);
    // The second is RECORDS: its screen, left with Escape as the credits are.
    pare(baixo);
    ASSERT_EQ(e.opcao, 2);
    passo(e, enter);
    EXPECT_EQ(e.tela, Tela::RECORDES);
    passo(e, Comando{});
    EXPECT_EQ(e.laco, Laco::CREDITOS);
    passo(e, esc);
    EXPECT_EQ(e.tela, Tela::RAIZ);
    // A click on the third zone, CREDITS.
    Estado f = estado_inicial(regras);
    Comando clique;
    clique.botao = true;
    clique.ponteiro_x = 400;
    clique.ponteiro_y = 380;
    passo(f, clique);
    EXPECT_EQ(f.tela, Tela::CREDITOS);
    EXPECT_EQ(f.retomada, Retomada::APOS_ZONA3);
    // Enter on the fourth leaves.
    Estado g = estado_inicial(regras);
    g.opcao = 4;
    passo(g, enter);
    EXPECT_EQ(g.tela, Tela::FIM);
}

} // namespace
