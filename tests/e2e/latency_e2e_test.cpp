// --low-latency on the real program: the menus, the credits, a game steered
// to where the boats block each other, and Escape out of each, unpaced and
// paced; on X11 the option says nothing.
#include "session.h"

#include <X11/keysym.h>

namespace e2e {
namespace {

class LowLatency : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(LowLatency, MenuCreditsGameAndEscape)
{
    std::vector<std::string> args = GetParam();
    args.push_back("--low-latency");
    Session s(24, args);
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(s.open_credits());
    ASSERT_TRUE(s.shows(s.scene().menu(2), "menu option 2 after the credits", appear,
                        s.tapping(XK_Escape)));
    ASSERT_TRUE(s.shows(s.scene().menu(1), "menu option 1", appear, s.pressing(XK_Up)));
    ASSERT_TRUE(s.shows_game(p1_start, p2_start, "game at start", nullptr,
                             s.pressing(XK_Return)));

    // Right turns player 1 and drives it against player 2, where it stops.
    const Boat p1_stopped{273, 306, right_frame};
    s.window().key_down(XK_Right);
    const bool stopped = s.shows_game(p1_stopped, p2_start, "player 1 stopped against player 2");
    s.window().key_up(XK_Right);
    ASSERT_TRUE(stopped);

    ASSERT_TRUE(s.shows(s.scene().menu(1), "menu option 1 after the game", appear,
                        s.tapping(XK_Escape)));
    EXPECT_TRUE(s.exits_with(0, appear, s.pressing(XK_Escape)));
    EXPECT_EQ(s.program().stderr_text(), "");
}

INSTANTIATE_TEST_SUITE_P(Options, LowLatency,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--fps", "200"}),
                         [](const auto& i) { return i.param.empty() ? "Unpaced" : "At200"; });

// The X server dies under the game (a logout): with any option the game
// ends at once with its own status, never hanging in the library's teardown
// (as it did under --low-latency) and never with 1, a bad picture's.
class ServerGone : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ServerGone, EndsTheGameWithItsStatus)
{
    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());
    xharness::ProgramOptions o;
    o.args = GetParam();
    o.args.insert(o.args.begin(), "--no-config");
    xharness::Program game(server, o);
    auto window = xharness::Window::find(server, 800, 600);
    ASSERT_TRUE(window) << game.stderr_text();
    window->focus();
    // In the game, where every pass copies its picture.
    window->hold_key(XK_Return, std::chrono::milliseconds(300));
    server.kill_now();
    const auto status = game.wait(std::chrono::seconds(30));
    ASSERT_TRUE(status) << "still running 30 s after its X server died";
    EXPECT_TRUE(status->exited) << status->describe();
    EXPECT_EQ(status->code, 17) << status->describe() << game.stderr_text();
    EXPECT_NE(game.stderr_text().find("the X server is gone"), std::string::npos) << game.stderr_text();
}

INSTANTIATE_TEST_SUITE_P(Options, ServerGone,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--modern", "--scale", "1"},
                                         std::vector<std::string>{"--low-latency", "--fps", "200"}),
                         [](const auto& i) {
                             return i.param.empty() ? std::string("NoOption") : i.param[0].substr(2) == "modern" ? std::string("Modern") : std::string("LowLatency");
                         });

} // namespace
} // namespace e2e
