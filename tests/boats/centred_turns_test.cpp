// Centred turns: a turn keeps the boat's middle, stays inside the window and
// never lands on the other boat; moves without a turn are as they always were.
#include "common/contexto_de_teste.h"
#include "boats.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "loop/contexto.h"
#include "settings/opcoes.h"

using namespace boats;

namespace {

class CentredTurns : public ::testing::Test {
protected:
    void SetUp() override
    {
        release_keys();
        Opcoes o;
        o.giro_centrado = true;
        teste.emplace(o);
    }
    void TearDown() override
    {
        release_keys();
        teste.reset();
    }
    std::optional<ContextoDeTeste> teste;
};

struct Placed {
    short x, y;
    Frame frame;
};

struct TurnCase {
    const char* name;
    Placed start;
    std::vector<Dir> held;
    Placed end;
    std::optional<Placed> other = std::nullopt; // the other player's boat
};

const TurnCase turn_cases[] = {
    // Each turn from each frame keeps the middle, then steps.
    {"upright down to right", {400, 300, kDown}, {Right}, {345, 356, kRight}},
    {"upright up to right", {400, 300, kUp}, {Right}, {345, 356, kRight}},
    {"upright down to left", {400, 300, kDown}, {Left}, {343, 356, kLeft}},
    {"upright up to left", {400, 300, kUp}, {Left}, {343, 356, kLeft}},
    {"lying left to up", {300, 300, kLeft}, {Up}, {356, 243, kUp}},
    {"lying right to up", {300, 300, kRight}, {Up}, {356, 243, kUp}},
    {"lying left to down", {300, 300, kLeft}, {Down}, {356, 245, kDown}},
    {"lying right to down", {300, 300, kRight}, {Down}, {356, 245, kDown}},

    // Moves without a turn, the bounds and their order are unchanged.
    {"upright up: no turn", {400, 300, kDown}, {Up}, {400, 299, kUp}},
    {"lying left: no turn", {300, 300, kRight}, {Left}, {299, 300, kLeft}},
    {"up before right", {400, 300, kDown}, {Up, Right}, {400, 299, kUp}},
    {"left at x 0 still refused by its bound", {0, 300, kDown}, {Left}, {0, 300, kDown}},
    {"lying down at y 535 still refused", {300, 535, kLeft}, {Down}, {300, 535, kLeft}},

    // At the window's edges the turned boat is put just inside.
    {"left turn by the left edge", {10, 300, kDown}, {Left}, {0, 356, kLeft}},
    {"right turn by the right edge", {700, 300, kDown}, {Right}, {623, 356, kRight}},
    {"right turn in the top-right corner", {734, 0, kDown}, {Right}, {623, 56, kRight}},
    {"up turn by the bottom edge", {300, 535, kLeft}, {Up}, {356, 423, kUp}},
    {"down turn by the top edge", {300, 10, kRight}, {Down}, {356, 0, kDown}},
    {"down turn in the bottom-right corner", {623, 479, kLeft}, {Down}, {679, 423, kDown}},
    {"up turn by the right edge", {623, 300, kRight}, {Up}, {679, 243, kUp}},

    // Next to the other boat: a turn onto it is not made and the next move
    // is tried; a turn beside it is made.
    {"turn onto the other boat refused", {400, 300, kDown}, {Right}, {400, 300, kDown},
     Placed{470, 300, kDown}},
    {"refused turn gives way to the next move", {300, 300, kLeft}, {Up, Right},
     {301, 300, kRight}, Placed{340, 120, kDown}},
    {"every turn refused: the boat stays", {400, 300, kDown}, {Right, Left},
     {400, 300, kDown}, Placed{470, 300, kDown}},
    {"turn that ends touching the other boat is made", {400, 300, kDown}, {Right},
     {345, 356, kRight}, Placed{523, 300, kDown}},
    {"turn one pixel onto it is refused", {400, 300, kDown}, {Right}, {400, 300, kDown},
     Placed{521, 300, kDown}},
    {"the edge's shift onto the other boat is refused", {10, 300, kDown}, {Left},
     {10, 300, kDown}, Placed{150, 400, kDown}},
};

template <class B> void run_turn_cases()
{
    for (const TurnCase& c : turn_cases) {
        SCOPED_TRACE(c.name);
        B b;
        typename Player<B>::Other other;
        place(b, c.start.x, c.start.y, c.start.frame);
        if (c.other) {
            place(other, c.other->x, c.other->y, c.other->frame);
            b.setoutro(&other);
        }
        release_keys();
        hold(Player<B>::keys, c.held);
        step(b);
        release_keys();
        EXPECT_EQ(b.getx(), c.end.x);
        EXPECT_EQ(b.gety(), c.end.y);
        EXPECT_EQ(frame_of(b), c.end.frame);
        if (c.other) {
            EXPECT_EQ(other.getx(), c.other->x);
            EXPECT_EQ(other.gety(), c.other->y);
        }
    }
}

TEST_F(CentredTurns, TablePlayer1) { run_turn_cases<Jogador>(); }
TEST_F(CentredTurns, TablePlayer2) { run_turn_cases<Jogador2>(); }

// Keys held in turn drive the boat the way they point, and no sequence of
// turns takes it out of the window.
template <class B> void run_sequences()
{
    B b;
    place(b, 400, 300, kDown);
    for (int i = 0; i < 3; ++i)
        for (Dir d : {Left, Up}) {
            hold(Player<B>::keys, {d});
            step(b);
            release_keys();
        }
    // Up-left: three pixels up and three left, upright again.
    EXPECT_EQ(b.getx(), 397);
    EXPECT_EQ(b.gety(), 297);
    EXPECT_EQ(frame_of(b), kUp);

    place(b, 735, 423, kDown);
    for (int i = 0; i < 50; ++i)
        for (Dir d : {Left, Down, Right, Up}) {
            hold(Player<B>::keys, {d});
            step(b);
            release_keys();
            ASSERT_GE(b.getx(), 0);
            ASSERT_GE(b.gety(), 0);
            ASSERT_LE(b.getx() + b.getl(), 800);
            ASSERT_LE(b.gety() + b.geth(), 600);
        }
}

TEST_F(CentredTurns, SequencesPointWhereTheKeysDoAndStayInside)
{
    run_sequences<Jogador>();
    run_sequences<Jogador2>();
}

// The same sequence without the option: the turns' old shift, right and down.
TEST(CentredTurnsOff, TurnsShiftRightAndDownAsAlways)
{
    release_keys();
    const ContextoDeTeste teste;
    Jogador2 b;
    place(b, 400, 300, kDown);
    for (int i = 0; i < 3; ++i)
        for (Dir d : {Left, Up}) {
            hold(kWsda, {d});
            step(b);
            release_keys();
        }
    EXPECT_EQ(b.getx(), 400 + 3 * 55);
    EXPECT_EQ(b.gety(), 300 + 3 * 55);
}

} // namespace
