// One run of the real game in its own X server, with the checks the
// scenarios share. A failed picture check leaves the actual, expected and
// difference pictures as PNG files in the build tree and names them.
// The pointer that the game shows is the X server's cursor, which window
// grabs leave out: the exact comparisons with the pointer over the window
// rely on that, and would fail if it were drawn into the window.
#ifndef TESTS_E2E_SESSION_H
#define TESTS_E2E_SESSION_H

#include "scene.h"
#include "xharness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using xharness::milliseconds;

// How long a picture may take to appear. Generous: many tests share the
// machine and the game runs under the sanitizers.
inline constexpr milliseconds appear = 15s;
// How long a picture must stay to count as unchanged. Passes take a few
// milliseconds, so this spans many of them.
inline constexpr milliseconds settle = 300ms;

// The boats where the game starts them.
inline constexpr Boat p1_start{250, 250, down_frame};
inline constexpr Boat p2_start{450, 250, down_frame};

// The game's screen depth on a server of depth xdepth.
int game_depth(int xdepth);

// The expected pictures for a screen depth, loaded once per process.
const Scene& scene_for(int depth);

class Session {
public:
    // Starts a server of depth xdepth and the game in its run directory,
    // with the pointer parked outside the game's window; args are the
    // program's command line.
    explicit Session(int xdepth = 24, std::vector<std::string> args = {});

    bool started() const { return window_.has_value(); }
    xharness::Window& window() { return *window_; }
    xharness::Program& program() { return *program_; }
    const Scene& scene() const { return scene_; }

    // Pointer onto the window, outside every hot zone, so that the game
    // has the keyboard focus.
    void focus();
    // A key held for 120 ms.
    void press(unsigned long keysym);
    // A key held for less than the 100 ms that the play loop and the
    // credits rest before the root menu looks at the keys again, so that an
    // Escape or Enter that leaves them does not also act on the menu.
    void tap(unsigned long keysym);

    // The window is up and shows the root menu on option 1; the pointer is
    // then moved onto it, outside the hot zones.
    testing::AssertionResult on_menu();
    // on_menu, then Enter: the first game at its start.
    testing::AssertionResult in_game();

    // The screen shows expected within the timeout.
    testing::AssertionResult shows(const Picture& expected, const std::string& label,
                                   milliseconds timeout = appear);
    // The screen shows expected now and on every grab during the settle time.
    testing::AssertionResult stays(const Picture& expected, const std::string& label,
                                   milliseconds time = settle);
    // The screen shows the sea, at a position in its range, with the boats
    // exactly as given. The sea position found is left in *sea_y.
    testing::AssertionResult shows_game(const Boat& p1, const Boat& p2,
                                        const std::string& label, int* sea_y = nullptr,
                                        milliseconds timeout = appear);
    // With the boats as given, a later picture shows the sea further down
    // than first (counted modulo its 585-pixel period, which the jump back
    // keeps).
    testing::AssertionResult sea_moves_down(int first, const Boat& p1, const Boat& p2);
    // From the root menu on option 1: Down, then Enter, shows the credits.
    testing::AssertionResult open_credits();
    // The program ends with the given exit status.
    testing::AssertionResult exits_with(int code, milliseconds timeout = appear);

    // The last picture grabbed by one of the checks above.
    const Picture& last() const { return last_; }
    // Where the sea is in a picture with the boats given, or nothing.
    std::optional<int> sea_in(const Picture& shown, const Boat& p1, const Boat& p2) const;

    // Saves actual, expected and their difference; returns a message naming them.
    std::string save_failure(const std::string& label, const Picture& actual,
                             const Picture& expected) const;

private:
    int xdepth_;
    const Scene& scene_;
    xharness::TempDir tmp_;
    xharness::Xvfb server_;
    std::optional<xharness::Program> program_;
    std::optional<xharness::Window> window_;
    Picture last_;
};

} // namespace e2e

#endif
