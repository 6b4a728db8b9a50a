// The race's rules with no library: the course from its number, the gate
// rule, the buoys' blocking and pushing, the count-down, a new game's course.
#include <gtest/gtest.h>

#include "race/bloqueio.h"
#include "race/regata.h"
#include "race/resultado.h"
#include "state/regata.h"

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
        EXPECT_EQ(bloquear(barco, {}, longe, b), c.b) << c.caso;
    }
}

TEST(Buoys, JoinTheBoatsFlagsAndNeverBarAllFour)
{
    const Caixa barco{300, 300, 65, 177};
    Boias acima;
    acima.caixas[acima.total++] = {320, 280, 20, 20};
    // The other boat to the right and below: right and down, with up from the buoy.
    const Caixa outro{365, 400, 65, 177};
    EXPECT_EQ(bloquear(barco, {}, outro, acima), (Bloqueio{true, true, true, false}));
    // Flags kept while anything touches, all cleared when nothing does.
    const Bloqueio antes{false, false, false, true};
    // Kept, left would make four with a buoy touching: this pass's own only.
    EXPECT_EQ(bloquear(barco, antes, outro, acima), (Bloqueio{true, true, true, false}));
    EXPECT_EQ(bloquear(barco, antes, {600, 0, 65, 177}, {}), Bloqueio{});
    // Held on every side by buoys alone, the last one lets go.
    Boias todas;
    for (const Caixa c : {Caixa{320, 280, 20, 20}, Caixa{320, 477, 20, 20}, Caixa{365, 350, 20, 20},
                          Caixa{280, 350, 20, 20}})
        todas.caixas[todas.total++] = c;
    const Bloqueio b = bloquear(barco, {}, {600, 0, 65, 177}, todas);
    EXPECT_FALSE(b.todos());
    EXPECT_EQ(b, (Bloqueio{true, true, true, false}));
    // Boats alone keep their rule: flags pile up to all four.
    EXPECT_TRUE(bloquear(barco, {false, true, false, true}, {300, 300, 65, 177}, {}).todos());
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
    EXPECT_EQ(barcos[0], barco_inicial(250));
    EXPECT_EQ(barcos[1], barco_inicial(450));
    EXPECT_EQ(mar, (Mar{0, -1200, 1, 0}));
    // A new game: the course it left, the next after a finish, else the first.
    Regata nova;
    regata_do_jogo(nova, 0, barcos, mar);
    EXPECT_EQ(nova.curso, 1);
    regata_do_jogo(nova, 42, barcos, mar);
    EXPECT_EQ(nova.curso, 1);
    nova.terminada = true;
    regata_do_jogo(nova, 42, barcos, mar);
    EXPECT_EQ(nova.curso, 2);
    Regata primeira;
    regata_do_jogo(primeira, 42, barcos, mar);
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

} // namespace
