// The controls of the real program: keys chosen in a configuration file
// steer the boats, and the keys they replace no longer do; gamepads start a
// game and steer.
#include "fake_pads.h"
#include "session.h"

#include <X11/keysym.h>

#include <fstream>
#include <functional>
#include <thread>

namespace e2e {
namespace {

// From the start of a game: while `hold(true)` holds player 1's right, the
// boat turns to the right frame and drives; let go (`hold(false)`), it stands
// there. Then `up(true)` drives player 2 up from its start. Both boats are
// checked on every grab that can tell.
void steer_both(Session& s, const std::function<void(bool)>& right,
                const std::function<void(bool)>& up)
{
    std::optional<Boat> p1;
    right(true);
    const bool turned = s.watch(
        [&](const Picture& p) {
            if (!s.scene().boat_shown(p, 2, p2_start))
                return fault("player 2's boat moved while player 1 steered");
            p1 = find_boat(s, p, 1, right_frame, true, 306, 251, 273);
            return done_if(p1.has_value());
        },
        "player 1 on the right frame at y 306, right of x 250",
        [&](const Picture&) { return s.scene().game(sea_top_min, p1_start, p2_start); });
    right(false);
    ASSERT_TRUE(turned);

    // That nothing more happens has no event: a while, then look.
    std::this_thread::sleep_for(settle);
    ASSERT_TRUE(s.watch(
        [&](const Picture& p) {
            p1 = find_boat(s, p, 1, right_frame, true, 306, 251, 273);
            return done_if(p1.has_value() && s.scene().boat_shown(p, 2, p2_start));
        },
        "player 1 standing on the right frame", [&](const Picture&) {
            return s.scene().game(sea_top_min, p1_start, p2_start);
        }));

    up(true);
    const bool went_up = s.watch(
        [&](const Picture& p) {
            return done_if(find_boat(s, p, 2, up_frame, false, 450, 249, 0) &&
                           s.scene().boat_shown(p, 1, *p1));
        },
        "player 2 on the up frame above y 250",
        [&](const Picture&) { return s.scene().game(sea_top_min, *p1, p2_start); });
    up(false);
    EXPECT_TRUE(went_up);
}

// Player 1's right is L and player 2's up is I. Right and W, held for a
// while, move nothing; L turns player 1 to the right frame and drives it,
// I drives player 2 up.
TEST(Controls, RemappedKeysSteerAndTheReplacedOnesDoNot)
{
    xharness::TempDir dir("barcos-controls");
    const std::string cfg = dir.path() + "/keys.cfg";
    std::ofstream(cfg) << "[player1]\nright = L\n[player2]\nup = I\n";
    Session s(24, {"--config", cfg, "--fps", "100"});
    ASSERT_TRUE(s.in_game());
    auto& w = s.window();

    for (unsigned long replaced : {XK_Right, XK_w}) {
        w.key_down(replaced);
        std::this_thread::sleep_for(settle); // nothing must happen: no event says so
        const bool still = s.shows_game(p1_start, p2_start, "both boats still at their start");
        w.key_up(replaced);
        ASSERT_TRUE(still) << "a replaced key moved a boat";
    }
    auto key = [&](unsigned long k) {
        return [&w, k](bool down) { down ? w.key_down(k) : w.key_up(k); };
    };
    steer_both(s, key(XK_l), key(XK_i));
}

// Pad 1's first button is Enter in the menu; its stick to the right turns
// and drives player 1, pad 2's stick up drives player 2. Let go, the boats
// stop where they are.
TEST(Controls, PadsChooseInTheMenuAndSteerTheBoats)
{
    FakePads pads;
    pads.plug(0);
    pads.plug(1);
    Session s(24, {"--gamepads", "--fps", "100"}, {}, pads.environment());
    ASSERT_TRUE(s.on_menu());
    pads.button(0, 0, true);
    const bool started = s.shows_game(p1_start, p2_start, "the game at its start");
    pads.button(0, 0, false);
    ASSERT_TRUE(started);
    steer_both(
        s, [&](bool on) { pads.axis(0, 0, on ? 32767 : 0); },
        [&](bool on) { pads.axis(1, 1, on ? -32767 : 0); });
}

// Under --modern one Escape leaves one screen: the pad's second button that
// left a game or the credits is waited on until it is let go, and the root
// menu then answers it again, here by ending the program.
TEST(Controls, ThePadsSecondButtonLeavesAGameAndTheCreditsUnderModern)
{
    for (const bool credits : {false, true}) {
        SCOPED_TRACE(credits ? "the credits" : "a game");
        FakePads pads;
        pads.plug(0);
        // --modern follows the locale: Portuguese, as the pictures compared are.
        std::vector<std::string> env = pads.environment();
        env.push_back("LANG=pt_BR.UTF-8");
        Session s(24, {"--modern", "--no-config"}, {}, env);
        ASSERT_TRUE(credits ? s.open_credits_with_a_list() : s.in_game());
        pads.button(0, 1, true);
        std::this_thread::sleep_for(300ms); // how long the button is held
        pads.button(0, 1, false);
        ASSERT_TRUE(s.shows(s.scene().menu(credits ? 2 : 1), "the root menu again"))
            << s.program().stderr_text();
        EXPECT_TRUE(s.exits_with(0, appear, [&] {
            pads.button(0, 1, true);
            std::this_thread::sleep_for(100ms); // how long the button is held
            pads.button(0, 1, false);
        }));
    }
}

} // namespace
} // namespace e2e
