// Drives one run of the real program under valgrind through the root menu,
// the credits, a game with both boats steered, and out with Escape, all in
// a private X server. The route only uses holds that do no harm when they
// last long, since under valgrind a pass can take a good part of a second.
//   robust_memcheck_drive VALGRIND VALGRIND_LOG [valgrind options...]
#include <X11/keysym.h>

#include <cstdio>
#include <string>
#include <vector>

#include "xharness.h"

using namespace xharness;
using std::chrono::milliseconds;

namespace {

// A different screen: most of the picture changed, not just the cursor.
bool another_screen(const Picture& a, const Picture& b)
{
    return count_differences(a, b) > 800 * 600 / 4;
}

bool step(bool ok, const char* what)
{
    std::printf("memcheck: %s: %s\n", what, ok ? "ok" : "FAILED");
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s VALGRIND VALGRIND_LOG [valgrind options...]\n",
                     argv[0]);
        return 2;
    }
    TempDir bin("memcheck");
    write_fake_xmessage(bin.path());
    Xvfb server;
    if (!step(server.ok(), "X server"))
        return 1;

    ProgramOptions options;
    options.executable = argv[1];
    options.args = {"--log-file=" + std::string(argv[2])};
    for (int i = 3; i < argc; ++i)
        options.args.push_back(argv[i]);
    options.args.push_back(default_program());
    options.path_prefix = bin.path();
    Program game(server, options);

    const milliseconds patience(120000);
    auto window = Window::find(server, 800, 600, patience);
    if (!step(bool(window), "window"))
        return 1;
    window->focus(799, 10);

    // The root menu: a picture that stays the same once drawn.
    Picture menu, now;
    bool ok = window->wait_for(
        [&](const Picture& p) {
            const bool same = !menu.empty() && p == menu;
            menu = p;
            return same && count_differences(p, Picture(800, 600)) > 800 * 600 / 4;
        },
        patience);
    if (!step(ok, "root menu"))
        return 1;

    // Credits: click in option 2's zone and keep the button down; inside
    // the credits the button only counts in the back zone.
    window->move_pointer(400, 360);
    window->button_down();
    ok = window->wait_for([&](const Picture& p) { return another_screen(p, menu); }, patience,
                          &now);
    if (!step(ok, "credits"))
        return 1;
    const Picture credits = now;

    // Back through the back zone, button still down: the menu has no zone
    // there.
    window->move_pointer(390, 550);
    ok = window->wait_for([&](const Picture& p) { return another_screen(p, credits); }, patience);
    window->button_up();
    if (!step(ok, "back to the root menu"))
        return 1;

    // A game from option 1's zone; the play loop does not look at the mouse.
    window->move_pointer(400, 290);
    window->button_down();
    ok = window->wait_for([&](const Picture& p) { return another_screen(p, menu); }, patience,
                          &now);
    window->button_up();
    if (!step(ok, "game"))
        return 1;

    // Both boats steered, each way, together.
    const std::vector<std::initializer_list<unsigned long>> moves = {
        {XK_Right, XK_d}, {XK_Down, XK_s}, {XK_Left, XK_a}, {XK_Up, XK_w}, {XK_Left, XK_w}};
    for (const auto& keys : moves)
        window->hold_keys(keys, milliseconds(1500));
    Picture later = window->grab();
    step(later != now, "boats and sea moved");

    // Escape held ends the game, then the root menu, then the program.
    window->key_down(XK_Escape);
    const auto status = game.wait(patience);
    window->key_up(XK_Escape);
    if (!step(bool(status), "program ended"))
        return 1;
    std::printf("memcheck: program %s\n", status->describe().c_str());
    return status->exited ? status->code : 1;
}
