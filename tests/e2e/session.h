// One run of the real game in its own X server, with the checks the
// scenarios share. A failed picture check leaves the actual, expected and
// difference pictures as PNG files in the build tree and names them.
//
// The server's screen is by default exactly the window's size, so the
// pointer is over the window from the moment it maps: with no window
// manager the keyboard focus is the game's from its start. install_mouse
// centres the library's pointer, and its background thread moves the X
// pointer there about 300 ms later (longer on a busy machine), once, and
// only if the pointer is over the window then; nothing in the game moves it
// again. The game runs with a recorder of those moves preloaded (see
// xharness::PointerWarps): a session waits for the record of that call,
// holds every later one back, then parks the pointer outside every hot
// zone, so that no move of the library's can race a test.
//
// A grab can catch the window while a pass is being copied to it, half one
// pass and half the next. The checks therefore grab again when a picture
// matches none of the states they allow, and a state that must never show
// fails a check only when two grabs in a row show it.
//
// The pointer that the game shows is the X server's cursor, which window
// grabs leave out: the exact comparisons with the pointer over the window
// rely on that, and would fail if it were drawn into the window.
#ifndef TESTS_E2E_SESSION_H
#define TESTS_E2E_SESSION_H

#include "scene.h"
#include "xharness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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
// How long an input may go without effect before it is given again: a busy
// game can miss a short press, and no press is seen this late.
inline constexpr milliseconds again_after = 3s;

// Where a session parks the pointer: on the window, outside every hot zone.
inline constexpr xharness::Window::Point parked{799, 599};

// What a check makes of one grab.
struct Verdict {
    enum Kind { not_yet, done, fault } kind = not_yet;
    std::string why;  // for a fault: what the picture shows
};
using Judge = std::function<Verdict(const Picture&)>;
// Done when ok, else look again.
inline Verdict done_if(bool ok) { return {ok ? Verdict::done : Verdict::not_yet, {}}; }
inline Verdict fault(std::string why) { return {Verdict::fault, std::move(why)}; }

// The boats where the game starts them.
inline constexpr Boat p1_start{250, 250, down_frame};
inline constexpr Boat p2_start{450, 250, down_frame};

// The game's screen depth on a server of depth xdepth.
int game_depth(int xdepth);

// The expected pictures for a screen depth, loaded once per process.
const Scene& scene_for(int depth, const std::string& words = "", bool regata = false);

// Inside the rows of the credits' board that list the controls.
bool in_credits_list(int x, int y);
// The credits as always outside that list, and a list written in it.
Judge credits_with_a_list(const Picture& credits);

// The X server's screen of a session, at least the window's size.
struct ScreenSize {
    int width = 800;
    int height = 600;
};

class Session;

// The first position in [from, to] (either way round) at which the player's
// boat shows in the frame, the other coordinate fixed, or nothing.
std::optional<Boat> find_boat(const Session& s, const Picture& p, int player, Frame f,
                              bool along_x, int fixed, int from, int to);

class Session {
public:
    // Starts a server of depth xdepth and the game in its run directory
    // (args are its command line), waits for its window and for the
    // library's move of the pointer, then parks the pointer.
    // env adds "NAME=value" entries to the program's environment; an
    // LD_PRELOAD or ASAN_OPTIONS there joins the session's own.
    explicit Session(int xdepth = 24, std::vector<std::string> args = {},
                     ScreenSize screen = {}, std::vector<std::string> env = {});

    bool started() const { return window_.has_value(); }
    xharness::Window& window() { return *window_; }
    xharness::Program& program() { return *program_; }
    const Scene& scene() const { return scene_; }

    // Moves the pointer to (x, y) of the window and checks that it is there.
    testing::AssertionResult point_at(int x, int y);
    // Where the server has the pointer, in words for a failure.
    std::string pointer_place() const;
    // The pointer back to where sessions park it, checked.
    testing::AssertionResult park() { return point_at(parked.x, parked.y); }
    // A key held for 120 ms: less than the 200 ms that the root menu rests
    // after Up or Down, so that it steps once.
    void press(unsigned long keysym);
    // A key held for 40 ms: well under the 100 ms that the play loop and
    // the credits rest before the root menu looks at the keys again, so that
    // an Escape that leaves them does not also act on the menu.
    void tap(unsigned long keysym);
    // Inputs to give again until a check sees their effect (the `again`
    // argument of the checks below).
    std::function<void()> pressing(unsigned long keysym);
    std::function<void()> tapping(unsigned long keysym);
    std::function<void()> clicking(int x, int y);

    // The window is up and shows the root menu on option 1.
    testing::AssertionResult on_menu();
    // on_menu, then Enter: the first game at its start.
    testing::AssertionResult in_game();

    // Grabs until the judge says done (success) or a fault shows on two
    // grabs in a row (failure, with the judge's words and the picture
    // saved against expected(last grab)); failure also when neither comes
    // within the timeout, saying what never showed. When `again` is given
    // it is called first, and again whenever again_after passes with
    // nothing seen: the input whose effect is awaited.
    testing::AssertionResult watch(const Judge& judge, const std::string& label,
                                   const std::function<Picture(const Picture&)>& expected,
                                   milliseconds timeout = appear,
                                   const std::function<void()>& again = {});

    // The screen shows expected within the timeout.
    testing::AssertionResult shows(const Picture& expected, const std::string& label,
                                   milliseconds timeout = appear,
                                   const std::function<void()>& again = {});
    // During the settle time no two grabs in a row show anything other
    // than expected.
    testing::AssertionResult stays(const Picture& expected, const std::string& label,
                                   milliseconds time = settle);
    // The screen shows the sea, at a position in its range, with the boats
    // exactly as given. The sea position found is left in *sea_y.
    testing::AssertionResult shows_game(const Boat& p1, const Boat& p2,
                                        const std::string& label, int* sea_y = nullptr,
                                        const std::function<void()>& again = {});
    // With the boats as given, a later picture shows the sea further down
    // than first (counted modulo its 585-pixel period, which the jump back
    // keeps).
    testing::AssertionResult sea_moves_down(int first, const Boat& p1, const Boat& p2);
    // From the root menu on option 1: Down, then Enter, shows the credits.
    testing::AssertionResult open_credits();
    // The same where the credits list the controls as bound (--modern, pads,
    // a language, keys rebound): the credits as always outside that list.
    testing::AssertionResult open_credits_with_a_list();
    // The program ends with the given exit status.
    testing::AssertionResult exits_with(int code, milliseconds timeout = appear,
                                        const std::function<void()>& again = {});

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
    xharness::PointerWarps warps_;
    xharness::Xvfb server_;
    std::optional<xharness::Program> program_;
    std::optional<xharness::Window> window_;
    Picture last_;
};

} // namespace e2e

#endif
