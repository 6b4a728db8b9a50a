// Plays the built game in a private X server and saves what it shows:
//
//   barcos_screenshots DIR   writes DIR/menu.png, DIR/credits.png, DIR/game.png (a race)
//
// The root menu with races as it opens (the four options ./scripts/play
// shows), the credits reached through the specified menu's second option,
// and a race in progress; in English.
#include "xharness.h"

#include <X11/keysym.h>

#include <cstdio>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using xharness::Picture;
using xharness::Window;

namespace {

constexpr int kPark = 799;  // the pointer waits in the far corner, outside every zone

using xharness::count_differences;

// Waits until the window shows the same picture twice in a row, one that
// differs from `from` in more than `pixels` pixels.
bool settle(const Window& w, Picture* shown, const Picture& from, long pixels,
            std::chrono::milliseconds timeout = 10s)
{
    Picture before;
    return w.wait_for(
        [&](const Picture& p) {
            const bool same = p == before;
            before = p;
            return same && !p.empty() && count_differences(p, from) > pixels;
        },
        timeout, shown);
}

// Holds a key until the window settles on a new picture. The game misses a
// key pressed and released while it rests (the menu rests 200 ms after Up or
// Down), so the key is pressed again, a few times at most.
bool press(Window& w, unsigned long keysym, Picture* shown, const Picture& from, long pixels)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        w.hold_key(keysym);
        if (settle(w, shown, from, pixels, 1500ms))
            return true;
    }
    return false;
}

// The cursor moving between two options changes a few thousand pixels, a new
// screen most of them.
constexpr long kCursor = 1000;
constexpr long kScreen = 800L * 600 / 10;

bool save(const Picture& p, const std::string& dir, const char* name)
{
    const std::string path = dir + "/" + name;
    if (!xharness::save_png(p, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

int fail(const char* what, xharness::Program& game)
{
    std::fprintf(stderr, "screenshots: %s\n%s", what, game.stderr_text().c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];

    xharness::TempDir tmp("barcos-shots");
    xharness::write_fake_xmessage(tmp.path());
    xharness::Xvfb server;
    if (!server.ok()) {
        std::fprintf(stderr, "screenshots: no X server\n");
        return 1;
    }
    // The library's move of the pointer is recorded, as in the end-to-end
    // sessions, so that none can land on the tool's own moves.
    const xharness::PointerWarps warps(tmp.path());
    xharness::ProgramOptions options;
    options.path_prefix = tmp.path();
    // The README is read in English: the English pictures.
    options.args = {"--language", "en"};
    options.env = warps.env();
    options.env.push_back("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
    xharness::Program game(server, options);
    auto window = Window::find(server);
    if (!window)
        return fail("the game opened no window", game);
    if (!warps.first(10s))
        std::fprintf(stderr, "screenshots: note: the library made no move of the pointer\n");
    if (!warps.hold(10s))
        return fail("a move of the pointer by the library never finished", game);

    // The window is black until the menu's first pass has been copied.
    const Picture black(800, 600);
    Picture menu;
    if (!settle(*window, &menu, black, kScreen))
        return fail("the root menu never settled", game);
    // Parked outside every zone: the library's move, to the window's middle,
    // is inside the first option's, which would hold the cursor there.
    window->focus(kPark, kPark * 3 / 4);

    // Second option, then Enter: the credits.
    Picture second, credits;
    if (!press(*window, XK_Down, &second, menu, kCursor))
        return fail("Down did not move the cursor", game);
    if (!press(*window, XK_Return, &credits, second, kScreen))
        return fail("the credits never showed", game);

    // Back through the credits' way back, up to the first option, and play.
    window->click(390, 554);
    window->move_pointer(kPark, kPark * 3 / 4);
    Picture back, first;
    if (!settle(*window, &back, credits, kScreen))
        return fail("the credits did not lead back", game);
    if (!press(*window, XK_Up, &first, back, kCursor))
        return fail("Up did not move the cursor", game);
    // The sea moves, so the game's picture never settles: any new screen will do.
    Picture playing;
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        window->hold_key(XK_Return);
        started = window->wait_for(
            [&](const Picture& p) { return !p.empty() && count_differences(p, first) > kScreen; }, 1500ms,
            &playing);
    }
    if (!started)
        return fail("no game in progress", game);
    // Player 1 sails up and player 2 turns to the right, then the sea
    // scrolls on for a moment.
    window->hold_keys({XK_Up, XK_d}, 150ms);
    std::this_thread::sleep_for(500ms);
    playing = window->grab();

    // Escape leaves the game, and another leaves the menu.
    window->hold_key(XK_Escape);
    std::this_thread::sleep_for(500ms);
    window->hold_key(XK_Escape);
    const auto status = game.wait(10s);
    if (!status || !status->exited || status->code != 0)
        return fail(status ? status->describe().c_str() : "still running after Escape", game);

    // The game in progress is a race, as the desktop entry and
    // scripts/play start it: two computers, some seconds after the start.
    xharness::ProgramOptions race = options;
    race.args = {"--language", "en", "--regatta", "--computer", "1:3", "--computer", "2:2", "--course", "7",
                 "--no-records", "--fps", "200"};
    xharness::Program racing(server, race);
    auto race_window = Window::find(server);
    if (!race_window)
        return fail("the race opened no window", racing);
    Picture race_menu;
    if (!settle(*race_window, &race_menu, black, kScreen))
        return fail("the race's root menu never settled", racing);
    race_window->focus(kPark, kPark * 3 / 4);
    bool racing_now = false;
    for (int attempt = 0; attempt < 5 && !racing_now; ++attempt) {
        race_window->hold_key(XK_Return);
        racing_now = race_window->wait_for(
            [&](const Picture& p) { return !p.empty() && count_differences(p, race_menu) > kScreen; }, 1500ms,
            &playing);
    }
    if (!racing_now)
        return fail("no race in progress", racing);
    // The count-down, then the boats on their way through the first gates.
    std::this_thread::sleep_for(7s);
    playing = race_window->grab();
    racing.kill();

    // The root menu as ./scripts/play and the desktop entry show it: with races, four options.
    return save(race_menu, out, "menu.png") && save(credits, out, "credits.png") &&
                   save(playing, out, "game.png")
               ? 0
               : 1;
}
