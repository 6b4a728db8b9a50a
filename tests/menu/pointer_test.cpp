// --pointer-on-move: in the root menu the pointer chooses only in a pass
// where it moved, or with the button. --latched-clicks: a press the library
// saw between two passes counts in the menus. The input module is driven
// directly: its mouse callback is called as the library's thread would.
#include <gtest/gtest.h>

#include <memory>

#include "common/contexto_de_teste.h"

#include <optional>
#include "platform/cliques.h"
#include "loop/perguntas.h"
#include "menu_driver.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"

namespace {

class PointerOnMove : public testing::Test {
protected:
    void SetUp() override { teste.emplace(Opcoes{.ponteiro_ao_mover = true}); }
    void TearDown() override { teste.reset(); }
    std::optional<ContextoDeTeste> teste;

    void raiz(const Input& first, const Script& script)
    {
        auto w = std::make_unique<World>();
        play(first, script, [&] { w->menu.Raiz(); });
    }
};

// The keys move the cursor while the pointer rests on an option.
TEST_F(PointerOnMove, KeysWorkWhileThePointerRestsOnAnOption)
{
    for (const Input& zone : {kZone1, kZone2, kZone3}) {
        SCOPED_TRACE(testing::Message() << "pointer " << zone.x << "," << zone.y);
        const Input down = with(zone, [](Input& i) { i.down = true; });
        raiz(down, {{rests(200)}, {shows(root(1))}, {rests(200)}, {shows(root(2))},
                    {rests(200)}, {shows(root(3))}, {rests(200)}, {shows(root(1)), kEsc}});
    }
}

// Where the pointer is at the first pass (the library's own place for it)
// is no move; moving onto an option chooses it, resting there does not
// hold it, and a click chooses and acts without a move.
TEST_F(PointerOnMove, AMoveOrAClickChooses)
{
    raiz(kZone3, {{shows(root(1))}, {shows(root(1)), kEsc}});
    // A pass draws the cursor of the pass before: a move shows one pass later.
    raiz({}, {{shows(root(1)), kZone2},
              {shows(root(1)), with(kZone2, [](Input& i) { i.up = true; })}, // moved onto 2
              {rests(200)},
              {shows(root(2)), kZone2}, // Up from 2, the pointer resting on 2
              {shows(root(1)), kZone3},
              {shows(root(1))}, // moved onto 3
              {shows(root(3)), kEsc}});
    // A click on SAIR where the pointer has rested from the start.
    raiz(kZone3, {{shows(root(1)), with(kZone3, [](Input& i) { i.b = 1; })}});
}

// Without the option the resting pointer holds its option, as always.
TEST(PointerAlways, TheRestingPointerHoldsItsOption)
{
    auto w = std::make_unique<World>();
    const Input down = with(kZone3, [](Input& i) { i.down = true; });
    play(down, {{rests(200)}, {shows(root(1))}, {rests(200)}, {shows(root(3)), kEsc}},
         [&] { w->menu.Raiz(); });
}

class LatchedClicks : public testing::Test {
protected:
    void SetUp() override
    {
        mouse_b = 0;
        clique_pendente();
    }
    void TearDown() override
    {
        clique_pendente();
        remover_cliques();
    }
};

TEST_F(LatchedClicks, APressBetweenPassesCountsForOnePassOfTheMenus)
{
    const ContextoDeTeste teste({.cliques_presos = true});
    instalar_cliques();
    ASSERT_EQ(mouse_callback, anotar_clique);
    for (Laco laco : {Laco::RAIZ, Laco::CREDITOS}) {
        // Pressed and released before the pass: the button counts all pass long.
        mouse_callback(MOUSE_FLAG_LEFT_DOWN);
        mouse_callback(MOUSE_FLAG_LEFT_UP);
        comecar_passada(laco);
        EXPECT_TRUE(botao());
        EXPECT_TRUE(botao());
        comecar_passada(laco);
        EXPECT_FALSE(botao()); // one click, one pass
        // Held across passes: as before, every pass.
        mouse_callback(MOUSE_FLAG_LEFT_DOWN);
        mouse_b = 1;
        comecar_passada(laco);
        EXPECT_TRUE(botao());
        comecar_passada(laco);
        EXPECT_TRUE(botao());
        mouse_b = 0;
        comecar_passada(laco);
        EXPECT_FALSE(botao());
    }
    // Other buttons and moves are no click.
    mouse_callback(MOUSE_FLAG_RIGHT_DOWN | MOUSE_FLAG_MIDDLE_DOWN | MOUSE_FLAG_MOVE);
    comecar_passada(Laco::RAIZ);
    EXPECT_FALSE(botao());
    // A click during the game is not kept for the menu.
    mouse_callback(MOUSE_FLAG_LEFT_DOWN);
    comecar_passada(Laco::JOGO);
    EXPECT_FALSE(botao());
    comecar_passada(Laco::RAIZ);
    EXPECT_FALSE(botao());
    // Turned off, the callback stays the library's but notes nothing.
    remover_cliques();
    EXPECT_EQ(mouse_callback, anotar_clique);
    mouse_callback(MOUSE_FLAG_LEFT_DOWN);
    EXPECT_FALSE(clique_pendente());
}

TEST_F(LatchedClicks, WithoutTheOptionOnlyTheButtonHeldCounts)
{
    anotar_clique(MOUSE_FLAG_LEFT_DOWN);
    comecar_passada(Laco::RAIZ);
    EXPECT_FALSE(botao());
    mouse_b = 1;
    EXPECT_TRUE(botao());
    mouse_b = 0;
}

} // namespace
