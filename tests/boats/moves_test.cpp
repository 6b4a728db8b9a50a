// Steering: which move a pass takes, the screen bounds, the turn shift, the
// frames, each player's keys and the 16-bit wrap; and the base class's own
// movement step.
#include "boats.h"

#include <gtest/gtest.h>

#include <vector>

using namespace boats;

namespace {

class Moves : public ::testing::Test {
protected:
    void SetUp() override { release_keys(); }
    void TearDown() override { release_keys(); }
};

// Blocking flags given to the boat before the pass, by a touching upright
// boat of the other player (each contact bars one horizontal and one
// vertical direction, chosen by where the other boat's corner lies).
enum Blocker {
    kFree,
    kUpRight,   // other boat on the same box: cima + direita
    kUpLeft,    // other boat up and left: cima + esquerda
    kDownRight, // other boat down and right: baixo + direita
};

template <class B> void block(B& b, Blocker blocker)
{
    if (blocker == kFree)
        return;
    typename Player<B>::Other other;
    const short dx = blocker == kUpLeft ? -10 : blocker == kDownRight ? 10 : 0;
    const short dy = blocker == kDownRight ? 10 : blocker == kUpLeft ? -10 : 0;
    place(other, static_cast<short>(b.getx() + dx), static_cast<short>(b.gety() + dy), kDown);
    b.testecolisao(&other);
}

struct MoveCase {
    const char* name;
    short x, y;
    Frame start;
    std::vector<Dir> held;
    short ex, ey;
    Frame end;
    Blocker blocker = kFree;
    int passes = 1;
    short speed = 1;
};

const MoveCase move_cases[] = {
    // Order of the moves: the first one allowed is the only one taken.
    {"up before right", 400, 300, kDown, {Up, Right}, 400, 299, kUp},
    {"up before down", 400, 300, kDown, {Up, Down}, 400, 299, kUp},
    {"down before right", 400, 300, kDown, {Down, Right}, 400, 301, kDown},
    {"right before left", 400, 300, kDown, {Right, Left}, 401, 356, kRight},
    {"all four keys: up", 400, 300, kDown, {Up, Down, Right, Left}, 400, 299, kUp},
    {"up at y 0 gives way to right", 400, 0, kDown, {Up, Right}, 401, 56, kRight},
    {"up barred by its flag gives way to right", 400, 300, kDown, {Up, Right}, 401, 356, kRight,
     kUpLeft},
    {"up and down at y 0 move down", 400, 0, kUp, {Up, Down}, 400, 1, kDown},
    {"left barred by its flag gives way to nothing", 300, 300, kLeft, {Left}, 300, 300, kLeft,
     kUpLeft},

    // The frame of each move, from upright and from lying.
    {"upright up: no shift", 400, 300, kDown, {Up}, 400, 299, kUp},
    {"upright down", 400, 300, kUp, {Down}, 400, 301, kDown},
    {"upright right turns: y + 56", 400, 300, kDown, {Right}, 401, 356, kRight},
    {"upright left turns: y + 56", 400, 300, kDown, {Left}, 399, 356, kLeft},
    {"lying up turns: x + 56", 300, 300, kLeft, {Up}, 356, 299, kUp},
    {"lying down turns: x + 56", 300, 300, kRight, {Down}, 356, 301, kDown},
    {"lying right: no shift", 300, 300, kLeft, {Right}, 301, 300, kRight},
    {"lying left: no shift", 300, 300, kRight, {Left}, 299, 300, kLeft},

    // Refused moves neither turn nor change the frame.
    {"up at y 0", 400, 0, kDown, {Up}, 400, 0, kDown},
    {"left at x 0", 0, 300, kRight, {Left}, 0, 300, kRight},
    {"upright right at x 735 (800 > 799)", 735, 300, kDown, {Right}, 735, 300, kDown},
    {"upright down at y 423 (600 > 599)", 400, 423, kUp, {Down}, 400, 423, kUp},
    {"lying down at y 535 (600 > 599)", 300, 535, kLeft, {Down}, 300, 535, kLeft},
    {"lying right at x 623 (800 > 799)", 623, 300, kLeft, {Right}, 623, 300, kLeft},
    {"upright right barred by its flag", 400, 300, kDown, {Right}, 400, 300, kDown, kUpRight},
    {"lying up barred by its flag", 300, 300, kLeft, {Up}, 300, 300, kLeft, kUpRight},
    {"lying down barred by its flag", 300, 300, kRight, {Down}, 300, 300, kRight, kDownRight},
    {"up at a negative y", 400, -100, kDown, {Up}, 400, -100, kDown},

    // Bounds are judged on the sizes before the turn.
    {"upright at x 734 turns right past the edge", 734, 300, kDown, {Right}, 735, 356, kRight},
    {"lying at x 735 may not go further right", 735, 300, kRight, {Right}, 735, 300, kRight},
    {"lying at y 534 turns down past the edge", 300, 534, kLeft, {Down}, 356, 535, kDown},
    {"upright at y 535 may not go further down", 300, 535, kDown, {Down}, 300, 535, kDown},

    // Held keys stop at the screen's edges.
    {"up stops at y 0", 400, 50, kUp, {Up}, 400, 0, kUp, kFree, 200},
    {"left stops at x 0", 50, 300, kLeft, {Left}, 0, 300, kLeft, kFree, 200},
    {"upright down stops at y 423", 400, 300, kDown, {Down}, 400, 423, kDown, kFree, 200},
    {"lying right stops at x 623", 500, 300, kRight, {Right}, 623, 300, kRight, kFree, 200},

    // Stored results wrap at 16 bits.
    {"turn shift wraps x", 32740, 100, kLeft, {Up}, -32740, 99, kUp},
    {"turn shift wraps y", 100, 32740, kDown, {Right}, 101, -32740, kRight},
    {"step wraps x", 100, 300, kRight, {Right}, -32669, 300, kRight, kFree, 1, 32767},
    {"right from the far left", -32768, 300, kDown, {Right}, -32767, 356, kRight},
    // Bounds are summed at int width: no wrap lets these through.
    {"down refused at y 32700 (32877 > 599)", 400, 32700, kDown, {Down}, 400, 32700, kDown},
    {"right refused at x 32750 (32927 > 799)", 32750, 300, kRight, {Right}, 32750, 300, kRight},
};

template <class B> void run_move_cases()
{
    for (const MoveCase& c : move_cases) {
        SCOPED_TRACE(c.name);
        B b;
        place(b, c.x, c.y, c.start, c.speed);
        block(b, c.blocker);
        release_keys();
        hold(Player<B>::keys, c.held);
        for (int i = 0; i < c.passes; ++i)
            step(b);
        release_keys();
        EXPECT_EQ(b.getx(), c.ex);
        EXPECT_EQ(b.gety(), c.ey);
        EXPECT_EQ(frame_of(b), c.end);
        EXPECT_EQ(b.getvx(), c.speed);
        EXPECT_EQ(b.getvy(), c.speed);
    }
}

TEST_F(Moves, TableOfMovesPlayer1) { run_move_cases<Jogador>(); }
TEST_F(Moves, TableOfMovesPlayer2) { run_move_cases<Jogador2>(); }

template <class B> void run_worked_example()
{
    B b;
    place(b, 250, 250, kDown);
    hold(Player<B>::keys, {Right});
    step(b);
    release_keys();
    EXPECT_EQ(b.getx(), 251);
    EXPECT_EQ(b.gety(), 306);
    EXPECT_EQ(frame_of(b), kRight);
    hold(Player<B>::keys, {Up});
    step(b);
    release_keys();
    EXPECT_EQ(b.getx(), 307);
    EXPECT_EQ(b.gety(), 305);
    EXPECT_EQ(frame_of(b), kUp);
}

TEST_F(Moves, WorkedTurnExample)
{
    run_worked_example<Jogador>();
    run_worked_example<Jogador2>();
}

// Left and up on alternate passes never meet a bound: each pair drifts the
// boat by (+55, +55) until y wraps past 32767 on a left turn.
template <class B> void run_drift()
{
    B b;
    place(b, 250, 250, kDown);
    int pairs = 0;
    while (b.gety() + 56 <= 32767) {
        hold(Player<B>::keys, {Left});
        step(b);
        release_keys();
        hold(Player<B>::keys, {Up});
        step(b);
        release_keys();
        ++pairs;
        ASSERT_EQ(b.getx(), 250 + 55 * pairs);
        ASSERT_EQ(b.gety(), 250 + 55 * pairs);
        ASSERT_EQ(frame_of(b), kUp);
    }
    EXPECT_EQ(pairs, 591);
    hold(Player<B>::keys, {Left});
    step(b);
    release_keys();
    EXPECT_EQ(b.getx(), 32754);
    EXPECT_EQ(b.gety(), -32725); // 32755 + 56 - 65536
    EXPECT_EQ(frame_of(b), kLeft);
    // Up is now refused by its bound, so the boat stays lying.
    hold(Player<B>::keys, {Up});
    step(b);
    release_keys();
    EXPECT_EQ(b.getx(), 32754);
    EXPECT_EQ(b.gety(), -32725);
    EXPECT_EQ(frame_of(b), kLeft);
}

TEST_F(Moves, LeftUpDriftWrapsInto16BitNegatives)
{
    run_drift<Jogador>();
    run_drift<Jogador2>();
}

template <class B> void run_foreign_keys(const Keys& foreign)
{
    for (const Frame& f : {kDown, kLeft}) {
        for (Dir d : {Up, Down, Right, Left}) {
            B b;
            place(b, 300, 300, f);
            hold(foreign, {d});
            step(b);
            release_keys();
            EXPECT_EQ(b.getx(), 300) << "foreign key " << foreign.of[d];
            EXPECT_EQ(b.gety(), 300) << "foreign key " << foreign.of[d];
            EXPECT_EQ(frame_of(b), f);
        }
    }
}

TEST_F(Moves, EachPlayerIgnoresTheOthersKeys)
{
    run_foreign_keys<Jogador>(kWsda);
    run_foreign_keys<Jogador2>(kArrows);
}

// A new boat is upright (a right move turns it, an up move does not) and
// has no flag set.
template <class B> void run_new_boat()
{
    {
        B b;
        place(b, 400, 300, kDown);
        EXPECT_EQ(barred(b), "");
    }
    {
        B b;
        place(b, 400, 300, kDown);
        hold(Player<B>::keys, {Right});
        step(b);
        EXPECT_EQ(b.getx(), 401);
        EXPECT_EQ(b.gety(), 356);
    }
    release_keys();
    {
        B b;
        place(b, 400, 300, kDown);
        hold(Player<B>::keys, {Up});
        step(b);
        EXPECT_EQ(b.getx(), 400);
        EXPECT_EQ(b.gety(), 299);
    }
}

TEST_F(Moves, NewBoatIsUprightAndFree)
{
    run_new_boat<Jogador>();
    run_new_boat<Jogador2>();
}

// The base class's step: four independent tests, no frame change, no turn.
struct BaseCase {
    const char* name;
    short x, y;
    std::vector<Dir> held;
    short ex, ey;
    int passes = 1;
};

const BaseCase base_cases[] = {
    {"up and right both taken", 400, 300, {Up, Right}, 401, 299},
    {"down and left both taken", 400, 300, {Down, Left}, 399, 301},
    {"all four cancel out", 400, 300, {Up, Down, Right, Left}, 400, 300},
    {"up from y 1 reaches 0", 400, 1, {Up}, 400, 0},
    {"up stays at y 0", 400, 1, {Up}, 400, 0, 2},
    {"up and down at y 0: only down", 400, 0, {Up, Down}, 400, 1},
    {"up and down at y 424: only up", 400, 424, {Up, Down}, 400, 423},
    {"right at x 734 (799)", 734, 300, {Right}, 735, 300},
    {"right refused at x 735", 735, 300, {Right}, 735, 300},
    {"left refused at x 0", 0, 300, {Left}, 0, 300},
};

TEST_F(Moves, BaseMovimentoTable)
{
    for (const BaseCase& c : base_cases) {
        SCOPED_TRACE(c.name);
        Personagem p;
        set_frame(p, kDown);
        p.setx(c.x);
        p.sety(c.y);
        p.setvx(1);
        p.setvy(1);
        hold(kArrows, c.held);
        for (int i = 0; i < c.passes; ++i)
            step(p);
        release_keys();
        EXPECT_EQ(p.getx(), c.ex);
        EXPECT_EQ(p.gety(), c.ey);
        EXPECT_EQ(frame_of(p), kDown);
    }
}

TEST_F(Moves, BaseUpAndDownTogetherKeepY)
{
    hold(kArrows, {Up, Down});
    for (short y = 1; y <= 423; ++y) {
        Personagem p;
        set_frame(p, kDown);
        p.setx(400);
        p.sety(y);
        p.setvx(1);
        p.setvy(1);
        step(p);
        ASSERT_EQ(p.gety(), y);
    }
}

TEST_F(Moves, BaseFlagBarsOnlyItsOwnDirection)
{
    Jogador b;
    place(b, 400, 300, kDown);
    block(b, kUpRight);
    hold(kArrows, {Right, Left});
    b.Personagem::Movimento();
    EXPECT_EQ(b.getx(), 399);
    EXPECT_EQ(b.gety(), 300);
    EXPECT_EQ(frame_of(b), kDown);
}

TEST_F(Moves, BaseLeavesFrameAndOrientation)
{
    // After a base step sideways the boat is still upright: the player's
    // next right move turns it.
    Jogador b;
    place(b, 400, 300, kDown);
    hold(kArrows, {Left});
    b.Personagem::Movimento();
    release_keys();
    EXPECT_EQ(frame_of(b), kDown);
    hold(kArrows, {Right});
    step(b);
    EXPECT_EQ(b.getx(), 400);
    EXPECT_EQ(b.gety(), 356);
}

} // namespace
