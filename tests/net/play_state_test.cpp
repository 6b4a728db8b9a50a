// The play loop's state for rollback, over the game's own objects: a pass
// stepped from a state put back gives the same as the first time, whatever
// the objects held in between, so nothing of the rules lives outside it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Principal.h"
#include "common/headless.h"
#include "net/jogo_dos_barcos.h"
#include "net/pacote.h"

namespace {

struct Objects {
    Jogo jogo;
    Jogador j1;
    Jogador2 j2;
    Objects()
    {
        start_headless();
        preparar_barco(j1, nullptr, nullptr, 250);
        preparar_barco(j2, nullptr, nullptr, 450);
        j1.setoutro(&j2);
        j2.setoutro(&j1);
        Cenario& mar = *jogo.getcenario();
        mar.sety(-1200);
        mar.setv(1);
    }
};

std::vector<Entradas> steering(std::uint32_t seed, int passes)
{
    // Runs of one move each, the boats mostly towards each other, so that
    // they turn, meet, block and slide along each other.
    static const std::uint8_t moves[] = {B_CIMA, B_BAIXO, B_DIREITA, B_ESQUERDA, 0, B_DIREITA | B_CIMA};
    std::mt19937 random(seed);
    std::vector<Entradas> in;
    while (int(in.size()) < passes) {
        Entradas e = {moves[random() % 6], moves[random() % 6]};
        if (random() % 2)
            e = {B_DIREITA, B_ESQUERDA};
        in.insert(in.end(), 20 + random() % 120, e);
    }
    in.resize(std::size_t(passes));
    return in;
}

TEST(PlayState, StepsFromAStatePutBackAreTheSameWhateverTheObjectsHeld)
{
    Objects o;
    JogoDosBarcos game(o.jogo, o.j1, o.j2);
    const int passes = 3000;
    const std::vector<Entradas> a = steering(1, passes), b = steering(2, passes);

    // Each sequence alone.
    std::vector<EstadoEmRede> alone_a{game.inicio()}, alone_b{game.inicio()};
    for (int p = 0; p < passes; ++p) {
        alone_a.push_back(alone_a.back());
        game.passo(alone_a.back(), a[std::size_t(p)]);
    }
    for (int p = 0; p < passes; ++p) {
        alone_b.push_back(alone_b.back());
        game.passo(alone_b.back(), b[std::size_t(p)]);
    }
    ASSERT_NE(alone_a.back(), alone_b.back());
    bool met = false;
    for (const EstadoEmRede& s : alone_a)
        met = met || s.barco[0].direita || s.barco[0].esquerda || s.barco[0].cima || s.barco[0].baixo;
    EXPECT_TRUE(met) << "the boats never touched: the contact flags went untested";

    // Interleaved through the same objects: the same states.
    EstadoEmRede sa = game.inicio(), sb = game.inicio();
    for (int p = 0; p < passes; ++p) {
        game.passo(sa, a[std::size_t(p)]);
        game.passo(sb, b[std::size_t(p)]);
        ASSERT_EQ(sa, alone_a[std::size_t(p) + 1]) << "pass " << p;
        ASSERT_EQ(sb, alone_b[std::size_t(p) + 1]) << "pass " << p;
    }
}

TEST(PlayState, EscapeFromEitherEndsAtTheTopOfItsPass)
{
    Objects o;
    JogoDosBarcos game(o.jogo, o.j1, o.j2);
    for (int who = 0; who < 2; ++who) {
        EstadoEmRede s = game.inicio();
        game.passo(s, {B_DIREITA, B_ESQUERDA});
        EstadoEmRede ended = s;
        Entradas esc = {B_DIREITA, B_ESQUERDA};
        esc[std::size_t(who)] |= B_ESC;
        game.passo(ended, esc);
        EXPECT_TRUE(game.acabou(ended));
        // Nothing of that pass moved, and nothing after it does.
        ended.acabou = false;
        EXPECT_EQ(ended, s);
        ended.acabou = true;
        const EstadoEmRede then = ended;
        game.passo(ended, {B_DIREITA, B_DIREITA});
        EXPECT_EQ(ended, then);
    }
}

} // namespace
