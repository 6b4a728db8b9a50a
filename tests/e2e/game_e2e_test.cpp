// The play screen of the real program: the sea, the boats, their keys and
// their blocking, and a second game that resumes the first.
#include "session.h"

#include <X11/keysym.h>

#include <thread>

namespace e2e {
namespace {

class GameAtDepth : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        s_.emplace(GetParam());
        ASSERT_TRUE(s_->in_game());
    }
    std::optional<Session> s_;
};

// The first position in [from, to] (either way round) at which the player's
// boat shows in the frame, the other coordinate fixed, or nothing.
std::optional<Boat> find_boat(const Session& s, const Picture& p, int player, Frame f,
                              bool along_x, int fixed, int from, int to)
{
    const int step = from <= to ? 1 : -1;
    for (int v = from;; v += step) {
        const Boat b = along_x ? Boat{v, fixed, f} : Boat{fixed, v, f};
        if (s.scene().boat_shown(p, player, b))
            return b;
        if (v == to)
            return std::nullopt;
    }
}

TEST_P(GameAtDepth, BoatsStartOnTheDownFrameOverASeaMovingDown)
{
    Session& s = *s_;
    // Exact: the mask colour of both sheets shows the sea beneath.
    int first = 0;
    ASSERT_TRUE(s.shows_game(p1_start, p2_start, "game at start", &first));
    ASSERT_TRUE(s.sea_moves_down(first, p1_start, p2_start));
    EXPECT_TRUE(s.shows_game(p1_start, p2_start, "game with the boats still at start"));
}

TEST_P(GameAtDepth, SteeringTurningAndBlockingWithResumeAfterEscape)
{
    Session& s = *s_;
    auto& w = s.window();

    // Right turns player 1 (y + 56, right frame) and drives it until its box
    // touches player 2's: 177 wide, it stops where x + 177 reaches 450.
    const Boat p1_stopped{273, 306, right_frame};
    w.key_down(XK_Right);
    int last_x = 250;
    bool reached = false;
    std::string fault;
    Picture seen;
    w.wait_for(
        [&](const Picture& p) {
            if (!s.scene().boat_shown(p, 2, p2_start)) {
                fault = "player 2's boat moved while Right was held";
                return true;
            }
            if (s.scene().boat_shown(p, 1, p1_start))
                return false;
            const auto b = find_boat(s, p, 1, right_frame, true, 306, 251, 273);
            if (!b) {
                fault = "player 1's boat is not on the right frame at y 306, x 251 to 273";
                return true;
            }
            if (b->x < last_x) {
                fault = "player 1's boat went back to x " + std::to_string(b->x);
                return true;
            }
            last_x = b->x;
            reached = b->x == 273;
            return reached;
        },
        appear, &seen);
    if (!fault.empty()) {
        const Boat p1_seen{last_x, 306, right_frame};
        const Picture expected =
            s.scene().game(s.sea_in(seen, p1_seen, p2_start).value_or(-1200), p1_seen, p2_start);
        FAIL() << fault << s.save_failure("right", seen, expected);
    }
    ASSERT_TRUE(reached) << "player 1's boat got no further than x " << last_x;
    // Still held: it stays against player 2.
    std::this_thread::sleep_for(settle);
    w.key_up(XK_Right);
    ASSERT_TRUE(s.shows_game(p1_stopped, p2_start, "player 1 stopped at x 273"));

    // W: player 2 turns to the up frame (no shift, it stays upright) and goes up.
    s.press(XK_w);
    Picture p;
    std::optional<Boat> p2_up;
    ASSERT_TRUE(w.wait_for(
        [&](const Picture& q) {
            p2_up = find_boat(s, q, 2, up_frame, false, 450, 249, 0);
            return p2_up.has_value();
        },
        appear, &p))
        << "player 2's boat is not on the up frame at x 450 above y 250"
        << s.save_failure("w", p, s.scene().game(-1200, p1_stopped, p2_start));
    // Wait for the hold to end, then both boats are where the keys left them.
    std::this_thread::sleep_for(settle);
    p = w.grab();
    p2_up = find_boat(s, p, 2, up_frame, false, 450, 249, 0);
    ASSERT_TRUE(p2_up);
    ASSERT_TRUE(s.shows_game(p1_stopped, *p2_up, "player 2 on the up frame"));

    // Escape returns to the menu, still on option 1; Enter resumes the boats.
    s.tap(XK_Escape);
    ASSERT_TRUE(s.shows(s.scene().menu(1), "menu option 1 after the game"));
    s.press(XK_Return);
    EXPECT_TRUE(s.shows_game(p1_stopped, *p2_up, "second game with the boats resumed"));
}

// Of two keys held together, the move tried first wins: up before right for
// player 1, down before left for player 2; neither boat turns.
TEST(Game, TwoKeysTakeTheMoveTriedFirst)
{
    Session s;
    ASSERT_TRUE(s.in_game());
    s.window().hold_keys({XK_Up, XK_Right, XK_s, XK_a});
    Picture p;
    std::optional<Boat> p1, p2;
    const bool found = s.window().wait_for(
        [&](const Picture& q) {
            p1 = find_boat(s, q, 1, up_frame, false, 250, 249, 0);
            p2 = find_boat(s, q, 2, down_frame, false, 450, 251, 423);
            return p1 && p2;
        },
        appear, &p);
    ASSERT_TRUE(found) << "expected player 1 on the up frame at x 250 above y 250 and player 2 "
                          "on the down frame at x 450 below y 250"
                       << s.save_failure("two-keys", p, s.scene().game(-1200, p1_start, p2_start));
    std::this_thread::sleep_for(settle);
    p = s.window().grab();
    p1 = find_boat(s, p, 1, up_frame, false, 250, 249, 0);
    p2 = find_boat(s, p, 2, down_frame, false, 450, 251, 423);
    ASSERT_TRUE(p1 && p2);
    EXPECT_TRUE(s.shows_game(*p1, *p2, "both boats moved without turning"));
}

INSTANTIATE_TEST_SUITE_P(Depths, GameAtDepth, testing::Values(24, 16, 8),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

} // namespace
} // namespace e2e
