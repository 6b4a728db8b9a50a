// --modern and the options it turns on, on the real program: paced, an
// option given beside it wins, turns keep the boat's middle, Down works with
// the pointer resting on JOGAR, a click too quick for a pass chooses; and
// with no option each of these as it always was.
#include "pace.h"
#include "session.h"

#include <X11/keysym.h>

#include <thread>

namespace e2e {
namespace {

// --modern follows the locale; these sessions compare against the
// Portuguese pictures.
const std::string kPortuguese = "LANG=pt_BR.UTF-8";

TEST(Modern, IsPacedAtTwoHundredPassesASecond)
{
    Session s(24, {"--modern"}, {}, {kPortuguese});
    ASSERT_TRUE(s.in_game());
    // A quarter of a second: at most 52 pixels, where an unpaced sea lands
    // anywhere in its 585-pixel period.
    expect_sea_paced(s, 200, 250ms, 6);
}

TEST(Modern, AnOptionGivenBesideItWins)
{
    Session s(24, {"--fps", "20", "--modern"}, {}, {kPortuguese});
    ASSERT_TRUE(s.in_game());
    expect_sea_paced(s, 20, 1s, 2);
}

// Player 1's boat after a tap of Right from its start: lying at y 306, and
// x from `from` on, a pass or a few later (paced, so a tap is a few passes).
testing::AssertionResult turned_right(Session& s, int from, const std::string& label)
{
    std::optional<Boat> seen;
    return s.watch(
        [&](const Picture& p) {
            if (!s.scene().boat_shown(p, 2, p2_start))
                return fault("player 2's boat moved");
            for (int x = from; x < from + 20 && !seen; ++x)
                if (s.scene().boat_shown(p, 1, Boat{x, 306, right_frame}))
                    seen = Boat{x, 306, right_frame};
            return done_if(seen.has_value());
        },
        label,
        [&](const Picture& p) {
            return s.scene().game(s.sea_in(p, p1_start, p2_start).value_or(sea_top_min),
                                  Boat{from, 306, right_frame}, p2_start);
        },
        appear, s.tapping(XK_Right));
}

TEST(CentredTurns, ATurnKeepsTheBoatsMiddle)
{
    Session s(24, {"--fps", "50", "--centred-turns"});
    ASSERT_TRUE(s.in_game());
    // Upright at x 250 to lying: x - 56, then the step right.
    EXPECT_TRUE(turned_right(s, 195, "player 1 lying at x 195 or a little right, y 306"));
}

TEST(CentredTurns, WithoutItATurnShiftsTheBoatAsAlways)
{
    Session s(24, {"--fps", "50"});
    ASSERT_TRUE(s.in_game());
    EXPECT_TRUE(turned_right(s, 251, "player 1 lying at x 251 or a little right, y 306"));
}

// The pointer resting on JOGAR: Down moves the cursor with the option, and
// without it the pointer holds option 1.
TEST(PointerOnMove, DownWorksWithThePointerRestingOnPlay)
{
    Session s(24, {"--pointer-on-move"});
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(s.point_at(400, 290));
    // The pointer at rest: no event tells when the game has seen it rest.
    std::this_thread::sleep_for(settle);
    EXPECT_TRUE(s.shows(s.scene().menu(2), "menu option 2 after Down", appear,
                        s.pressing(XK_Down)));
    EXPECT_TRUE(s.stays(s.scene().menu(2), "menu option 2 with the pointer on JOGAR"));
}

TEST(PointerOnMove, WithoutItThePointerHoldsItsOption)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(s.point_at(400, 290));
    // The pointer at rest: no event tells when the game has seen it rest.
    std::this_thread::sleep_for(settle);
    s.press(XK_Down);
    EXPECT_TRUE(s.stays(s.scene().menu(1), "menu option 1 after Down, the pointer on JOGAR"));
}

// A press and a release sent back to back on SAIR end the program. (Without
// the option such a click is seen only when a pass happens to read the
// button between the two, so no test can say it is not.)
TEST(LatchedClicks, AZeroLengthClickChooses)
{
    Session s(24, {"--modern"}, {}, {kPortuguese});
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(s.point_at(385, 425));
    EXPECT_TRUE(s.exits_with(0, appear, [&] {
        s.window().button_down();
        s.window().button_up();
    }));
}

} // namespace
} // namespace e2e
