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

TEST_P(GameAtDepth, BoatsStartOnTheDownFrameOverASeaMovingDown)
{
    Session& s = *s_;
    // Exact: the mask colour of both sheets shows the sea beneath.
    int first = 0;
    ASSERT_TRUE(s.shows_game(p1_start, p2_start, "game at start", &first));
    ASSERT_TRUE(s.sea_moves_down(first, p1_start, p2_start));
    EXPECT_TRUE(s.shows_game(p1_start, p2_start, "game with the boats still at start"));
}

// The game picture with the boats as given, over the sea where the grab
// shows it (or at the top of its range): what a failed check compares with.
auto expected_with(const Session& s, const Boat& p1, const Boat& p2)
{
    return [&s, p1, p2](const Picture& p) {
        return s.scene().game(s.sea_in(p, p1, p2).value_or(sea_top_min), p1, p2);
    };
}

// Keys are held until the screen shows what they do, then released: how far
// a boat goes depends on the pass rate, so no hold time is right for all
// machines, and a key let go too early could be missed.
TEST_P(GameAtDepth, SteeringTurningAndBlockingWithResumeAfterEscape)
{
    Session& s = *s_;
    auto& w = s.window();

    // Right turns player 1 (y + 56, right frame) and drives it until its box
    // touches player 2's: 177 wide, it stops where x + 177 reaches 450.
    const Boat p1_stopped{273, 306, right_frame};
    int last_x = 250;
    w.key_down(XK_Right);
    ASSERT_TRUE(s.watch(
        [&](const Picture& p) {
            if (!s.scene().boat_shown(p, 2, p2_start))
                return fault("player 2's boat moved while Right was held");
            // Still at the start, or a grab between two passes: look again.
            const auto b = find_boat(s, p, 1, right_frame, true, 306, 251, 273);
            if (!b)
                return Verdict{};
            if (b->x < last_x)
                return fault("player 1's boat went back from x " + std::to_string(last_x) +
                             " to x " + std::to_string(b->x));
            last_x = b->x;
            return done_if(b->x == 273);
        },
        "player 1's boat on the right frame at y 306 up to x 273",
        [&](const Picture& p) {
            return expected_with(s, Boat{last_x, 306, right_frame}, p2_start)(p);
        }))
        << "player 1's boat got as far as x " << last_x;
    // Still held: it stays against player 2.
    ASSERT_TRUE(s.shows_game(p1_stopped, p2_start, "player 1 held at x 273 with Right down"));
    std::this_thread::sleep_for(settle); // standing still has no event: a while, then look
    ASSERT_TRUE(s.shows_game(p1_stopped, p2_start, "player 1 still at x 273 with Right down"));
    w.key_up(XK_Right);

    // W: player 2 turns to the up frame (no shift, it stays upright) and goes up.
    std::optional<Boat> p2_up;
    w.key_down(XK_w);
    const bool went_up = s.watch(
        [&](const Picture& p) {
            p2_up = find_boat(s, p, 2, up_frame, false, 450, 249, 0);
            return done_if(p2_up.has_value());
        },
        "player 2's boat on the up frame at x 450 above y 250",
        expected_with(s, p1_stopped, p2_start));
    w.key_up(XK_w);
    ASSERT_TRUE(went_up);
    // Once the boats stand still, both are where the keys left them.
    std::this_thread::sleep_for(settle); // standing still has no event: a while, then look
    ASSERT_TRUE(s.watch(
        [&](const Picture& p) {
            p2_up = find_boat(s, p, 2, up_frame, false, 450, 249, 0);
            const auto y = p2_up ? s.sea_in(p, p1_stopped, *p2_up) : std::nullopt;
            return done_if(y && p == s.scene().game(*y, p1_stopped, *p2_up));
        },
        "player 1 at x 273 and player 2 on the up frame", expected_with(s, p1_stopped, p2_start)));

    // Escape returns to the menu, still on option 1; Enter resumes the boats.
    ASSERT_TRUE(s.shows(s.scene().menu(1), "menu option 1 after the game", appear,
                        s.tapping(XK_Escape)));
    EXPECT_TRUE(s.shows_game(p1_stopped, *p2_up, "second game with the boats resumed", nullptr,
                             s.pressing(XK_Return)));
}

// Of two keys held together, the move tried first wins: up before right for
// player 1, down before left for player 2; neither boat turns. Player 2 is
// 173 passes from the bottom edge, where Down stops and Left takes over, so
// the keys must be let go before then: the game runs paced here, which
// changes nothing of a pass but gives the harness 1.7 s for that instead of
// the tenth of a second an unpaced pass rate may leave it.
TEST(Game, TwoKeysTakeTheMoveTriedFirst)
{
    Session s(24, {"--fps", "100"});
    ASSERT_TRUE(s.in_game());
    auto& w = s.window();
    // Pressed in this order and released in the reverse one, so that the
    // first key of each player is down whenever the second is.
    const unsigned long keys[] = {XK_Up, XK_Right, XK_s, XK_a};
    for (unsigned long k : keys)
        w.key_down(k);
    // Let go as soon as both boats have left their start.
    const bool left_start = s.watch(
        [&](const Picture& p) {
            return done_if(!s.scene().boat_shown(p, 1, p1_start) &&
                           !s.scene().boat_shown(p, 2, p2_start));
        },
        "both boats away from their start", expected_with(s, p1_start, p2_start));
    for (auto k = std::rbegin(keys); k != std::rend(keys); ++k)
        w.key_up(*k);
    ASSERT_TRUE(left_start);
    // Once they stand still: exactly these two boats over the sea.
    std::this_thread::sleep_for(settle); // standing still has no event: a while, then look
    std::optional<Boat> p1, p2;
    EXPECT_TRUE(s.watch(
        [&](const Picture& p) {
            p1 = find_boat(s, p, 1, up_frame, false, 250, 249, 0);
            p2 = find_boat(s, p, 2, down_frame, false, 450, 251, 423);
            const auto y = p1 && p2 ? s.sea_in(p, *p1, *p2) : std::nullopt;
            return done_if(y && p == s.scene().game(*y, *p1, *p2));
        },
        "player 1 on the up frame at x 250 above y 250 and player 2 on the down frame at x 450 "
        "below y 250",
        expected_with(s, p1_start, p2_start)));
}

INSTANTIATE_TEST_SUITE_P(Depths, GameAtDepth, testing::Values(24, 16, 8),
                         [](const auto& info) { return std::string("x").append(std::to_string(info.param)); });

} // namespace
} // namespace e2e
