// The race's rules with no library: the course from its number, the gate
// rule, the buoys' blocking and pushing, the count-down, a new game's course,
// and that no pass leaves the boats overlapping or off the window.
#include <gtest/gtest.h>

#include "race_rules/bloqueio.h"
#include "race_rules/regata.h"
#include "race_rules/resultado.h"
#include "race_screen/fonte_do_computador.h"
#include "state/passo_da_regata.h"

namespace {

TEST(Course, IsDrawnFromItsNumberAlone)
{
    EXPECT_EQ(gerar_curso(7), gerar_curso(7));
    EXPECT_NE(gerar_curso(7), gerar_curso(8));
    for (int n : {menor_curso, 2, 7, 123456, maior_curso}) {
        const Portas p = gerar_curso(n);
        for (int i = 0; i < total_de_portas; ++i) {
            // Both buoys on the screen, the opening wider than an upright boat.
            EXPECT_GE(p[i].centro - p[i].vao / 2 - lado_da_boia, 0) << n;
            EXPECT_LE(p[i].centro + p[i].vao / 2 + lado_da_boia, 800) << n;
            EXPECT_GT(p[i].vao, 65 + 20) << n;
            EXPECT_TRUE(i == 0 || p[i].distancia - p[i - 1].distancia >= 300) << n;
        }
    }
    EXPECT_EQ(curso_seguinte(maior_curso), menor_curso);
    EXPECT_EQ(curso_seguinte(7), 8);
}

// A race with one gate on the screen, its line at row `linha`, opening
// from column 300 to 399.
Regata uma_porta(int linha)
{
    Regata r = comecar_regata(1);
    r.contagem = 0;
    for (Porta& p : r.portas)
        p = {100000, 350, 100};
    r.portas[0] = {0, 350, 100};
    r.percorrido = linha;
    return r;
}

struct Travessia {
    const char* caso;
    Caixa antes[2], depois[2];
    std::uint8_t dono;
};

// Upright boats (65 x 177): middle row y + 88, middle column x + 32.
// The line at row 300 after the pass, 299 before it (the sea came down 1).
TEST(Gates, GoToTheFirstBoatThrough)
{
    const Caixa longe{600, 400, 65, 177};
    const Travessia casos[] = {
        {"through", {{320, 213, 65, 177}, longe}, {{320, 212, 65, 177}, longe}, 1},
        {"player 2 through", {longe, {320, 213, 65, 177}}, {longe, {320, 212, 65, 177}}, 2},
        {"still below", {{320, 214, 65, 177}, longe}, {{320, 213, 65, 177}, longe}, 0},
        {"the sea alone brings it", {{320, 212, 65, 177}, longe}, {{320, 212, 65, 177}, longe}, 1},
        {"already above", {{320, 211, 65, 177}, longe}, {{320, 210, 65, 177}, longe}, 0},
        {"beside, left", {{200, 213, 65, 177}, longe}, {{200, 212, 65, 177}, longe}, 0},
        {"middle on the left buoy", {{267, 213, 65, 177}, longe}, {{267, 212, 65, 177}, longe}, 0},
        {"middle just inside", {{268, 213, 65, 177}, longe}, {{268, 212, 65, 177}, longe}, 1},
        {"middle just inside, right", {{367, 213, 65, 177}, longe}, {{367, 212, 65, 177}, longe}, 1},
        {"middle on the right buoy", {{368, 213, 65, 177}, longe}, {{368, 212, 65, 177}, longe}, 0},
        {"both at once", {{300, 213, 65, 177}, {335, 213, 65, 177}},
         {{300, 212, 65, 177}, {335, 212, 65, 177}}, 3},
    };
    for (const Travessia& c : casos) {
        Regata r = uma_porta(300);
        tomar_portas(r, 1, c.antes, c.depois);
        EXPECT_EQ(r.dono[0], c.dono) << c.caso;
        EXPECT_EQ(r.portas_tomadas[0], c.dono & 1) << c.caso;
        EXPECT_EQ(r.portas_tomadas[1], c.dono >> 1) << c.caso;
    }
}

TEST(Gates, ATakenGateCountsOnce)
{
    Regata r = uma_porta(300);
    const Caixa antes[2] = {{320, 213, 65, 177}, {600, 400, 65, 177}};
    const Caixa depois[2] = {{320, 212, 65, 177}, {600, 400, 65, 177}};
    tomar_portas(r, 1, antes, depois);
    // Player 2 through the same gate later: still player 1's.
    const Caixa depois2[2] = {{600, 400, 65, 177}, {320, 212, 65, 177}};
    const Caixa antes2[2] = {{600, 400, 65, 177}, {320, 213, 65, 177}};
    tomar_portas(r, 1, antes2, depois2);
    EXPECT_EQ(r.dono[0], 1);
    EXPECT_EQ(r.portas_tomadas[0], 1);
    EXPECT_EQ(r.portas_tomadas[1], 0);
}

TEST(Gates, TheRaceEndsAfterTheLastGate)
{
    Regata r = comecar_regata(3);
    r.contagem = 0;
    const Caixa fora[2] = {{0, 2000, 65, 177}, {100, 2000, 65, 177}};
    // Every gate but the last gone by untaken.
    r.percorrido = r.portas[total_de_portas - 1].distancia + 300;
    for (int i = 0; i < total_de_portas - 1; ++i)
        r.dono[i] = 1 + i % 2;
    r.portas_tomadas[0] = 6;
    r.portas_tomadas[1] = 5;
    tomar_portas(r, 1, fora, fora);
    EXPECT_FALSE(r.terminada);
    // The last one taken by player 2: six each, a draw.
    const Porta& p = r.portas[total_de_portas - 1];
    const Caixa antes[2] = {{0, 2000, 65, 177}, {p.centro - 32, 300 - 88 + 1, 65, 177}};
    const Caixa depois[2] = {{0, 2000, 65, 177}, {p.centro - 32, 300 - 88, 65, 177}};
    tomar_portas(r, 1, antes, depois);
    EXPECT_TRUE(r.terminada);
    EXPECT_EQ(vencedor(r), 0);
    // Untaken, the last gate ends the race as it leaves the screen.
    Regata s = comecar_regata(3);
    s.contagem = 0;
    for (int i = 0; i < total_de_portas - 1; ++i)
        s.dono[i] = 1;
    s.portas_tomadas[0] = 11;
    s.percorrido = p.distancia + 609;
    tomar_portas(s, 1, fora, fora);
    EXPECT_FALSE(s.terminada);
    s.percorrido = p.distancia + 610;
    tomar_portas(s, 1, fora, fora);
    EXPECT_TRUE(s.terminada);
    EXPECT_EQ(vencedor(s), 1);
}

TEST(ResultLine, SaysTheCourseTheGatesTheWinnerAndTheTime)
{
    struct Caso {
        int a, b, passadas, ritmo;
        const char* linha;
    } casos[] = {
        {9, 6, 11660, 200, "regatta: course 7, player 1 9 gates, player 2 6 gates, player 1 wins, 58.3 s"},
        {1, 2, 11659, 200, "regatta: course 7, player 1 1 gates, player 2 2 gates, player 2 wins, 58.3 s"},
        {4, 4, 11650, 200, "regatta: course 7, player 1 4 gates, player 2 4 gates, draw, 58.3 s"},
        {0, 0, 6000, 100, "regatta: course 7, player 1 0 gates, player 2 0 gates, draw, 60.0 s"},
        {0, 0, 0, 0, "regatta: course 7, player 1 0 gates, player 2 0 gates, draw, 0.0 s"},
    };
    for (const Caso& c : casos) {
        Regata r = comecar_regata(7);
        r.portas_tomadas[0] = c.a;
        r.portas_tomadas[1] = c.b;
        r.passadas = c.passadas;
        EXPECT_EQ(linha_do_resultado(r, c.ritmo), c.linha);
    }
    Placar p;
    Regata r = comecar_regata(1);
    p.contar(r);
    r.portas_tomadas[1] = 1;
    p.contar(r);
    p.contar(r);
    EXPECT_EQ(linha_do_placar(p), "regatta: 3 races, player 1 0 wins, player 2 2 wins, 1 draws");
}

// The blocking of a boat (upright at 300, 300: columns 300-364, rows
// 300-476) by buoys and the other boat.
TEST(Buoys, BarOnlyTheSideTheyTouch)
{
    const Caixa barco{300, 300, 65, 177};
    const Caixa longe{600, 0, 65, 177};
    struct Caso {
        const char* caso;
        Caixa boia;
        Bloqueio b;
    } casos[] = {
        {"above", {320, 280, 20, 20}, {true, false, false, false}},
        {"below", {320, 477, 20, 20}, {false, true, false, false}},
        {"right", {365, 350, 20, 20}, {false, false, true, false}},
        {"left", {280, 350, 20, 20}, {false, false, false, true}},
        {"a pixel off", {386, 350, 20, 20}, {}},
        {"corner", {365, 477, 20, 20}, {false, false, true, false}},
    };
    for (const Caso& c : casos) {
        Boias b;
        b.caixas[b.total++] = c.boia;
        EXPECT_EQ(bloquear(barco, &longe, b), c.b) << c.caso;
    }
}

TEST(Buoys, JoinTheBoatsFlagsAndNeverBarAllFour)
{
    const Caixa barco{300, 300, 65, 177};
    Boias acima;
    acima.caixas[acima.total++] = {320, 280, 20, 20};
    // The other boat to the right and below: right and down, with up from the buoy.
    const Caixa outro{365, 400, 65, 177};
    EXPECT_EQ(bloquear(barco, &outro, acima), (Bloqueio{true, true, true, false}));
    const Caixa longe{600, 0, 65, 177};
    EXPECT_EQ(bloquear(barco, &longe, {}), Bloqueio{});
    EXPECT_EQ(bloquear(barco, nullptr, {}), Bloqueio{});
    // Held on every side by buoys alone, the last one lets go.
    Boias todas;
    for (const Caixa c : {Caixa{320, 280, 20, 20}, Caixa{320, 477, 20, 20}, Caixa{365, 350, 20, 20},
                          Caixa{280, 350, 20, 20}})
        todas.caixas[todas.total++] = c;
    const Bloqueio b = bloquear(barco, &longe, todas);
    EXPECT_FALSE(b.todos());
    EXPECT_EQ(b, (Bloqueio{true, true, true, false}));
}

TEST(Buoys, FlagsAreThisPassesOwn)
{
    // A boat lying on one standing at the bottom, pressed together with
    // flags kept from earlier passes: when flags piled up while the boats
    // touched, neither could ever move again (the lying one's one free key
    // stood it up onto the other). Now only this pass's contact counts:
    // the lying one may sail left, away.
    Barco barcos[2] = {barco_inicial(324), barco_inicial(408)};
    barcos[0].y = 358;
    barcos[0].l = 177;
    barcos[0].h = 65;
    barcos[0].direcao = 2;
    barcos[1].y = 423;
    for (Barco& b : barcos)
        b.colisaocima = b.colisaobaixo = b.colisaodireita = b.colisaoesquerda = true;
    bloquear_barcos(barcos, 2, {});
    EXPECT_FALSE(barcos[0].colisaoesquerda);
    EXPECT_FALSE(barcos[0].colisaocima);
    EXPECT_TRUE(barcos[0].colisaobaixo);
    EXPECT_TRUE(barcos[1].colisaocima);
}

// A race on the state's boats and sea, with the keys a test holds.
struct Corrida : testing::Test {
    Barco barcos[2];
    Mar mar;
    Regata r;
    bool teclas[2][4] = {};
    void SetUp() override { largada(r, 7, barcos, mar); }
    void passo()
    {
        passo_da_regata(r, barcos, mar, false, [&](int j, int d) { return teclas[j][d]; });
    }
};

TEST_F(Corrida, StartsFromTheStartState)
{
    barcos[0].x = 10;
    barcos[0].direcao = 2;
    barcos[0].colisaocima = true;
    mar.RV = 500;
    r.terminada = true;
    largada(r, 9, barcos, mar);
    EXPECT_EQ(r, comecar_regata(9));
    EXPECT_EQ(barcos[0], barco_inicial(285));
    EXPECT_EQ(barcos[1], barco_inicial(450));
    EXPECT_EQ(mar, (Mar{0, -1200, 1, 0}));
    // A new game: the course it left, the next after a finish, else the first.
    Regata nova;
    regata_do_jogo(nova, 0, 0, false, barcos, mar);
    EXPECT_EQ(nova.curso, 1);
    regata_do_jogo(nova, 42, 0, false, barcos, mar);
    EXPECT_EQ(nova.curso, 1);
    nova.terminada = true;
    regata_do_jogo(nova, 42, 0, false, barcos, mar);
    EXPECT_EQ(nova.curso, 2);
    Regata primeira;
    regata_do_jogo(primeira, 42, 0, false, barcos, mar);
    EXPECT_EQ(primeira.curso, 42);
}

TEST_F(Corrida, TheCountDownHoldsTheBoats)
{
    teclas[0][0] = true; // player 1's up, held through the count-down
    for (int i = 0; i < passadas_de_contagem; ++i)
        passo();
    EXPECT_EQ(barcos[0].y, 250);
    EXPECT_EQ(r.passadas, 0);
    EXPECT_GT(r.percorrido, 0);
    passo();
    EXPECT_EQ(barcos[0].y, 249);
    EXPECT_EQ(r.passadas, 1);
}

TEST_F(Corrida, ABuoyCarriedOntoABoatPushesItDown)
{
    r.contagem = 0;
    // A gate whose left buoy comes down onto player 1's bow.
    for (Porta& p : r.portas)
        p = {100000, 350, 100};
    r.portas[0] = {0, 282 + 20 + 50, 100}; // left buoy's columns 282-301
    r.percorrido = 250 - 10 - 1;            // buoy rows 229-248: just above
    for (int i = 0; i < 40; ++i)
        passo();
    const Caixa b = boia(r, 0, 0);
    EXPECT_GE(barcos[0].y, b.y + b.h);
    EXPECT_FALSE(sobrepoe(caixa_de(barcos[0]), b));
}

TEST_F(Corrida, ATurnIntoABuoyIsNotMade)
{
    r.contagem = 0;
    barcos[0] = barco_inicial(250); // lying, clear of the other boat
    for (Porta& p : r.portas)
        p = {100000, 350, 100};
    // Lying, player 1 would cover rows 306-370 and columns 251-427: a buoy
    // at columns 400-419, rows 340-359 is in the way; the gate's other buoy
    // lies well left of the boat.
    r.portas[0] = {0, 315, 170};
    r.percorrido = 350;
    ASSERT_EQ(boia(r, 0, 1), (Caixa{400, 340, 20, 20}));
    teclas[0][2] = true; // right
    passo();
    EXPECT_EQ(barcos[0].direcao, 1);
    EXPECT_EQ(caixa_de(barcos[0]), (Caixa{250, 250, 65, 177}));
    // With the buoy out of the way the same key turns the boat.
    r.portas[0].distancia = 100000;
    passo();
    EXPECT_EQ(barcos[0].direcao, 2);
}

// Moves, turns and pushes that would leave the boats overlapping or a boat
// off the window, under either turn rule: refused, or the turn kept inside.
TEST_F(Corrida, NoPassLeavesTheBoatsOverlappingOrOffTheWindow)
{
    struct Caso {
        const char* nome;
        Barco eu, outro;
        int tecla;        // player 1's key
        bool centrado;
        Caixa depois;     // player 1's box after the pass
    };
    auto de_pe = [](int x, int y) {
        Barco b = barco_inicial(static_cast<short>(x));
        b.y = static_cast<short>(y);
        return b;
    };
    auto deitado = [](int x, int y) {
        Barco b = barco_inicial(static_cast<short>(x));
        b.y = static_cast<short>(y);
        b.l = 177;
        b.h = 65;
        b.direcao = 2;
        return b;
    };
    const Caso casos[] = {
        // Lying down keeps the left edge: it would cover the boat at 330.
        {"turn onto the other boat", de_pe(250, 250), de_pe(330, 250), 2, false, {250, 250, 65, 177}},
        {"centred turn onto it", de_pe(250, 250), de_pe(330, 250), 2, true, {250, 250, 65, 177}},
        // Lying at the bottom, standing up would reach row 711: it ends at 423.
        {"stand up at the bottom", deitado(300, 535), de_pe(600, 100), 0, false, {356, 423, 65, 177}},
        {"lie down at the right edge", de_pe(734, 100), de_pe(100, 100), 2, false, {623, 156, 177, 65}},
        // Side by side with no gap: a step into the other boat is barred.
        {"step into it", deitado(100, 300), deitado(277, 300), 2, false, {100, 300, 177, 65}},
    };
    r.contagem = 0;
    for (Porta& p : r.portas)
        p = {100000, 400, 120};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        barcos[0] = c.eu;
        barcos[1] = c.outro;
        teclas[0][c.tecla] = true;
        passo_da_regata(r, barcos, mar, c.centrado, [&](int j, int d) { return teclas[j][d]; });
        teclas[0][c.tecla] = false;
        EXPECT_EQ(caixa_de(barcos[0]), c.depois);
        EXPECT_FALSE(sobrepoe(caixa_de(barcos[0]), caixa_de(barcos[1])));
    }
}

TEST_F(Corrida, ABuoyPassesUnderABoatItCannotPush)
{
    r.contagem = 0;
    for (Porta& p : r.portas)
        p = {100000, 400, 120};
    // The left buoy (columns 282-301) comes down onto player 1's bow; below
    // the boat lies the bottom of the window, or the other boat.
    r.portas[0] = {0, 282 + 20 + 60, 120};
    for (const bool no_fundo : {true, false}) {
        SCOPED_TRACE(no_fundo ? "the bottom" : "the other boat");
        barcos[0] = barco_inicial(250);
        barcos[1] = barco_inicial(600);
        barcos[0].y = no_fundo ? 423 : 200;
        barcos[1].x = no_fundo ? 600 : 250;
        barcos[1].y = no_fundo ? 100 : 378;
        r.percorrido = barcos[0].y - 10 - 1; // buoy just above the bow
        for (int i = 0; i < 80; ++i) {
            passo();
            ASSERT_TRUE(na_janela(caixa_de(barcos[0])));
            ASSERT_FALSE(sobrepoe(caixa_de(barcos[0]), caixa_de(barcos[1])));
        }
        // Against the other boat it is pushed until the two touch.
        EXPECT_EQ(barcos[0].y, no_fundo ? 423 : 201);
    }
}

// At every pass of many whole races, between two computers and between
// keys held at random (the same every run), under either turn rule; and
// the computers take most gates between them.
struct RaceProperty : testing::TestWithParam<bool> {};

TEST_P(RaceProperty, BoatsNeverOverlapNorLeaveTheWindow)
{
    const bool centrado = GetParam();
    std::uint64_t semente = centrado ? 2 : 1;
    auto sorte = [&] {
        semente = semente * 6364136223846793005ull + 1442695040888963407ull;
        return semente >> 33;
    };
    for (int curso = 1; curso <= 40; ++curso)
            for (const bool acaso : {false, true}) {
                SCOPED_TRACE(testing::Message() << "course " << curso << ", centred " << centrado
                                                << (acaso ? ", random keys" : ", computers"));
                Barco barcos[2];
                Mar mar;
                Regata r;
                largada(r, curso, barcos, mar);
                bool teclas[2][4] = {};
                while (!r.terminada) {
                    for (int j = 0; j < 2; ++j) {
                        if (acaso) {
                            // A new hold every 64 passes or so.
                            if (sorte() % 64 == 0)
                                for (bool& t : teclas[j])
                                    t = sorte() % 3 == 0;
                            continue;
                        }
                        const Parte p = parte_de(pilotar(vista_de(j + 1, barcos, mar, &r, centrado),
                                                         maior_nivel));
                        for (int d = 0; d < 4; ++d)
                            teclas[j][d] = p.direcao[d];
                    }
                    passo_da_regata(r, barcos, mar, centrado,
                                    [&](int j, int d) { return teclas[j][d]; });
                    ASSERT_FALSE(sobrepoe(caixa_de(barcos[0]), caixa_de(barcos[1])))
                        << "pass " << r.passadas;
                    ASSERT_TRUE(na_janela(caixa_de(barcos[0])) && na_janela(caixa_de(barcos[1])))
                        << "pass " << r.passadas;
                }
                // Two computers at the top level never hold each other off
                // the gates for good.
                if (!acaso) {
                    EXPECT_GE(r.portas_tomadas[0] + r.portas_tomadas[1], 8);
                }
            }
}

// Without centred turns, and with them.
INSTANTIATE_TEST_SUITE_P(EitherTurnRule, RaceProperty, testing::Bool());

TEST(Series, OnTheResultUpAndDownChooseWhatFollows)
{
    Barco barcos[2];
    Mar mar;
    Regata r;
    regata_do_jogo(r, 7, 0, false, barcos, mar);
    r.terminada = true;
    const auto pass = [&](int escolha, bool enter = false) {
        return passo_do_jogo_da_regata(r, barcos, mar, false, false, enter, escolha, [](int, int) { return false; });
    };
    // Down steps none, 3, 5, round; a key held counts once; Up goes back.
    const struct {
        int escolha, corridas;
    } passos[] = {{1, 3}, {1, 3}, {0, 3}, {1, 5}, {0, 5}, {1, 0}, {0, 0}, {-1, 5}, {0, 5}, {-1, 3}};
    for (const auto& p : passos) {
        EXPECT_FALSE(pass(p.escolha));
        EXPECT_EQ(r.serie, (Serie{p.corridas})) << p.escolha;
    }
    // Enter: the next course, the first race of a series of 3.
    pass(0, true);
    EXPECT_FALSE(r.terminada);
    EXPECT_EQ(r.curso, 8);
    EXPECT_EQ(r.serie, (Serie{3}));
    // During a race, and alone, nothing is chosen.
    pass(1);
    EXPECT_EQ(r.serie, (Serie{3}));
    Regata so;
    so.sozinho = true;
    regata_do_jogo(so, 7, 0, true, barcos, mar);
    so.terminada = true;
    passo_do_jogo_da_regata(so, barcos, mar, false, false, false, 1, [](int, int) { return false; });
    EXPECT_EQ(so.serie, Serie{});
}

TEST(Series, CountsEachRacesWinnerAndBeginsAgainAfterTheLast)
{
    Barco barcos[2];
    Mar mar;
    Regata r;
    regata_do_jogo(r, 7, 3, false, barcos, mar);
    EXPECT_EQ(r.serie, (Serie{3}));
    // Three races ended by hand: player 1, a draw, player 2.
    const int portas[][2] = {{5, 2}, {4, 4}, {1, 9}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(r.serie.acabou());
        EXPECT_EQ(linha_da_serie(r), "");
        for (int p = 0; p < total_de_portas; ++p)
            r.portas[p].distancia = r.percorrido - 700; // every gate off the bottom
        r.portas_tomadas[0] = portas[i][0];
        r.portas_tomadas[1] = portas[i][1];
        const Caixa c[2] = {caixa_de(barcos[0]), caixa_de(barcos[1])};
        tomar_portas(r, 0, c, c);
        ASSERT_TRUE(r.terminada);
        if (i < 2)
            largada(r, curso_seguinte(r.curso), barcos, mar);
    }
    EXPECT_TRUE(r.serie.acabou());
    EXPECT_EQ(r.serie.vitorias[0], 1);
    EXPECT_EQ(r.serie.vitorias[1], 1);
    EXPECT_EQ(linha_da_serie(r), "series: 3 races, player 1 1 wins, player 2 1 wins, the series is a draw");
    // The next race begins another series; leaving mid-series and coming
    // back goes on with it.
    largada(r, curso_seguinte(r.curso), barcos, mar);
    EXPECT_EQ(r.serie, (Serie{3}));
    r.serie.feitas = 1;
    regata_do_jogo(r, 7, 3, false, barcos, mar);
    EXPECT_EQ(r.serie.feitas, 1);
    r.serie.vitorias[0] = 2;
    r.serie.feitas = 2;
    EXPECT_EQ(vencedor_da_serie(r.serie), 1);
}

} // namespace
