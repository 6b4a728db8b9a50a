// Plays the built game in a private X server and saves what it shows:
//
//   barcos_screenshots DIR   writes DIR/menu.png, DIR/credits.png, DIR/game.png
//
// The root menu as it opens, the credits reached through the menu's second
// option, and a game in which the boats have moved apart.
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

// Waits until the window shows the same picture twice in a row, other than
// `unlike` (when given) in at least a tenth of its pixels.
bool settle(const Window& w, Picture* shown, const Picture* unlike = nullptr)
{
    Picture before;
    return w.wait_for(
        [&](const Picture& p) {
            const bool same = p == before;
            before = p;
            if (!same || p.empty())
                return false;
            return !unlike || xharness::count_differences(p, *unlike) > 800L * 600 / 10;
        },
        10s, shown);
}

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
    xharness::ProgramOptions options;
    options.path_prefix = tmp.path();
    options.env = {"ASAN_OPTIONS=detect_leaks=0"};
    xharness::Program game(server, options);
    auto window = Window::find(server);
    if (!window)
        return fail("the game opened no window", game);
    window->focus(kPark, kPark * 3 / 4);

    // The window is black until the menu's first pass has been copied.
    const Picture black(800, 600);
    Picture menu;
    if (!settle(*window, &menu, &black))
        return fail("the root menu never settled", game);

    // Second option, then Enter: the credits.
    // Each Up or Down rests the menu 200 ms, during which a key is not seen.
    window->hold_key(XK_Down);
    std::this_thread::sleep_for(300ms);
    Picture credits;
    window->hold_key(XK_Return);
    if (!settle(*window, &credits, &menu))
        return fail("the credits never showed", game);

    // Back through the credits' way back, up to the first option, and play.
    window->click(390, 554);
    window->move_pointer(kPark, kPark * 3 / 4);
    Picture back;
    if (!settle(*window, &back, &credits))
        return fail("the credits did not lead back", game);
    window->hold_key(XK_Up);
    std::this_thread::sleep_for(300ms);
    window->hold_key(XK_Return);
    // Player 1 sails up and player 2 turns to the right, then the sea
    // scrolls on for a moment.
    std::this_thread::sleep_for(300ms);
    window->hold_keys({XK_Up, XK_d}, 150ms);
    std::this_thread::sleep_for(500ms);
    const Picture playing = window->grab();
    if (playing.empty() || xharness::count_differences(playing, menu) < 800L * 600 / 2)
        return fail("no game in progress", game);

    // Escape leaves the game, and another leaves the menu.
    window->hold_key(XK_Escape);
    std::this_thread::sleep_for(500ms);
    window->hold_key(XK_Escape);
    const auto status = game.wait(10s);
    if (!status || !status->exited || status->code != 0)
        return fail(status ? status->describe().c_str() : "still running after Escape", game);

    return save(menu, out, "menu.png") && save(credits, out, "credits.png") &&
                   save(playing, out, "game.png")
               ? 0
               : 1;
}
