// Boat-to-boat blocking, played in the loop's order: both tests, then
// player 1's move, then player 2's.
#include "boats.h"

#include <gtest/gtest.h>

using namespace boats;

namespace {

// Places two boats at chosen spots, runs the contact tests and moves on them, and checks which
// directions end up barred. Flags can't be read directly, so barred() tries each move on a copy
// and names those that leave it in place. The table covers single contacts; the later tests run
// whole passes to show flags building up, holding a boat and clearing. Both boats persist across
// the steps of a test, so flags set by one tests() call carry into the next.
class Blocking : public ::testing::Test {
protected:
    void SetUp() override { release_keys(); }
    void TearDown() override { release_keys(); }

    // Each boat sets flags on itself from the other's position, so both calls are needed to bar
    // both sides.
    void tests() {
        p1.testecolisao(&p2);
        p2.testecolisao(&p1);
    }
    // Keys are released at the end so that nothing held leaks into the next pass or into a later
    // tests().
    void moves(const std::vector<Dir>& keys1, const std::vector<Dir>& keys2) {
        hold(kArrows, keys1);
        hold(kWsda, keys2);
        step(p1);
        step(p2);
        release_keys();
    }
    void pass(const std::vector<Dir>& keys1, const std::vector<Dir>& keys2) {
        tests();
        moves(keys1, keys2);
    }

    Jogador p1;
    Jogador2 p2;
};

struct Pos {
    short x, y;
    Frame f;
};

struct ContactCase {
    const char* name;
    Pos one, two;
    // Must match barred() exactly: names in the order cima, baixo, direita, esquerda, with one
    // space between, and empty when free.
    const char* barred1;
    const char* barred2;
};

// Contact includes the end column and row: 250 + 65 = 315 touches a boat at 315 but not one at
// 316, and 250 + 177 = 427 touches but 428 does not.
const ContactCase contact_cases[] = {
    {"side by side", {250, 250, kDown}, {315, 250, kDown}, "cima direita", "cima esquerda"},
    {"one column apart", {250, 250, kDown}, {316, 250, kDown}, "", ""},
    {"same box", {250, 250, kDown}, {250, 250, kDown}, "cima direita", "cima direita"},
    {"directly below", {250, 250, kDown}, {250, 427, kDown}, "baixo direita", "cima direita"},
    {"one row below that", {250, 250, kDown}, {250, 428, kDown}, "", ""},
    {"corner to corner", {250, 250, kDown}, {315, 427, kDown}, "baixo direita", "cima esquerda"},
    {"lying boat across an upright one", {250, 250, kDown}, {200, 400, kLeft}, "baixo esquerda",
     "cima direita"},
    {"lying boats end to end", {100, 300, kLeft}, {277, 300, kLeft}, "cima direita",
     "cima esquerda"},
    {"lying boats one column apart", {100, 300, kLeft}, {278, 300, kLeft}, "", ""},
    // Box ends are summed at int width, past the 16-bit range.
    {"touching beyond column 32767", {32750, 250, kDown}, {32760, 250, kDown}, "cima direita",
     "cima esquerda"},
    {"touching beyond row 32767", {250, 32700, kLeft}, {260, 32720, kLeft}, "baixo direita",
     "cima esquerda"},
};

TEST_F(Blocking, ContactTable)
{
    for (const ContactCase& c : contact_cases) {
        SCOPED_TRACE(c.name);
        place(p1, c.one.x, c.one.y, c.one.f);
        place(p2, c.two.x, c.two.y, c.two.f);
        tests();
        EXPECT_EQ(barred(p1), c.barred1);
        EXPECT_EQ(barred(p2), c.barred2);
        // The test changes nothing in the other boat.
        EXPECT_EQ(p1.getx(), c.one.x);
        EXPECT_EQ(p1.gety(), c.one.y);
        EXPECT_EQ(frame_of(p1), c.one.f);
        EXPECT_EQ(p2.getx(), c.two.x);
        EXPECT_EQ(p2.gety(), c.two.y);
        EXPECT_EQ(frame_of(p2), c.two.f);
        // Part the boats so that the next case starts with no flag set.
        place(p2, 700, 10, kDown);
        // Flags clear only when a test finds the boats apart. Left set, they would add to the next
        // case's and could stop place() from turning a boat to lie.
        tests();
        ASSERT_EQ(barred(p1), "");
        ASSERT_EQ(barred(p2), "");
    }
}

TEST_F(Blocking, SideBySideNeitherMovesUp)
{
    place(p1, 250, 250, kDown);
    place(p2, 315, 250, kDown);
    pass({Up}, {Up});
    EXPECT_EQ(p1.gety(), 250);
    EXPECT_EQ(p2.gety(), 250);
    EXPECT_EQ(frame_of(p1), kDown);
    EXPECT_EQ(frame_of(p2), kDown);
}

TEST_F(Blocking, FlagsAccumulateWhileInContact)
{
    place(p1, 250, 250, kDown);
    place(p2, 315, 250, kDown);
    pass({Down}, {});
    ASSERT_EQ(p1.gety(), 251);
    // Player 1 is now one row lower, so player 2 gains baixo while keeping the cima of the first
    // test.
    tests();
    EXPECT_EQ(barred(p2), "cima baixo esquerda");
    EXPECT_EQ(barred(p1), "cima direita");
}

TEST_F(Blocking, AllFourFlagsHoldTheBoatUntilContactEnds)
{
    place(p1, 250, 250, kDown);
    place(p2, 250, 250, kDown);
    pass({}, {Left});
    ASSERT_EQ(p2.getx(), 249);
    ASSERT_EQ(p2.gety(), 306);
    // Player 2 turned left, so its corner is now left of and below player 1's: baixo and esquerda
    // join the earlier cima and direita.
    tests();
    EXPECT_EQ(barred(p1), "cima baixo direita esquerda");

    // Player 2 sails away left while player 1 holds every key.
    const std::vector<Dir> all = {Up, Down, Right, Left};
    // Columns suffice here: player 2 stays on row 306, within player 1's 250 to 427.
    auto touching = [&] { return p2.getx() + p2.getl() >= p1.getx(); };
    int passes = 0;
    while (touching()) {
        moves(all, {Left});
        ASSERT_EQ(p1.getx(), 250);
        ASSERT_EQ(p1.gety(), 250);
        tests();
        ++passes;
    }
    // Player 2 goes from 249 to 72, the first column where x + 177 falls short of 250: 249 - 72 =
    // 177 passes.
    EXPECT_EQ(passes, 177);
    EXPECT_EQ(barred(p1), "");
    // With the flags gone, up is tried first and taken alone, despite all four keys being held.
    moves(all, {});
    EXPECT_EQ(p1.gety(), 249);
}

TEST_F(Blocking, ContactEndsAndClearsEveryFlag)
{
    place(p1, 100, 300, kLeft);
    place(p2, 277, 300, kLeft);
    pass({}, {Right});
    ASSERT_EQ(p2.getx(), 278);
    tests();
    EXPECT_EQ(barred(p1), "");
    EXPECT_EQ(barred(p2), "");
}

TEST_F(Blocking, MovesOfOnePassDoNotSeeEachOther)
{
    place(p1, 100, 300, kLeft);
    place(p2, 278, 300, kLeft);
    // The tests run before either move and see 100 + 177 = 277 against 278, so both moves go
    // through.
    pass({Right}, {Left});
    EXPECT_EQ(p1.getx(), 101);
    EXPECT_EQ(p2.getx(), 277);
    // Both now cover column 277; only the next pass's tests bar them.
    pass({Right}, {Left});
    EXPECT_EQ(p1.getx(), 101);
    EXPECT_EQ(p2.getx(), 277);
    EXPECT_EQ(barred(p1), "cima direita");
    EXPECT_EQ(barred(p2), "cima esquerda");
}

} // namespace
