// Figures of whole programs: the game's start-up time to its first root-menu
// picture on a private X server, the peak resident memory of a run that
// opens the menu, plays and leaves (beside the decoded size of the pictures
// it holds), and the running time of the picture generator.

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/folha_de_barco.h"
#include "xharness.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* const imagens = "/Arquivos/Imagens/";
const char* const cargas[] = {"mar.bmp",     "Objeto1b.bmp",     "Objeto2b.bmp",
                              "Menuraiz.bmp", "Menucreditos.bmp", "Objeto1b.bmp"};

// The game's screen depth on the harness's 24-bit X server.
constexpr int depth = 32;

BITMAP* load(const std::string& file)
{
    const std::string path = xharness::run_directory() + imagens + file;
    BITMAP* b = load_bitmap(path.c_str(), nullptr);
    if (!b)
        std::fprintf(stderr, "bench_programs: cannot load %s\n", path.c_str());
    return b;
}

// Points of the first root-menu picture, as the game draws it: the
// background over the cleared buffer and the cursor at option 1. A few rows
// only, one of them through the cursor, so that each poll asks the X server
// for little and leaves the machine to the game.
struct Sample {
    int x, y;
    std::uint32_t rgb;
};
constexpr int sample_rows[] = {60, 180, 290, 420, 560};
std::vector<Sample> menu_samples;

// Bytes of every picture the game holds once started: the six loads at
// the screen depth and the back buffer.
double decoded_bytes = 0;

bool prepare()
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(depth);
    const int bpp = (depth + 7) / 8;
    decoded_bytes = 800.0 * 600.0 * bpp;
    for (const char* f : cargas) {
        BITMAP* b = load(f);
        if (!b)
            return false;
        decoded_bytes += static_cast<double>(b->w) * b->h * bpp;
        destroy_bitmap(b);
    }

    BITMAP* fundo = load("Menuraiz.bmp");
    BITMAP* cursor = load("Objeto1b.bmp");
    if (!fundo || !cursor)
        return false;
    BITMAP* quadro = create_bitmap(800, 600);
    clear_bitmap(quadro);
    draw_sprite(quadro, fundo, 0, 0);
    const folha_de_barco::Quadro& q = folha_de_barco::direita;
    masked_stretch_blit(cursor, quadro, q.x, q.y, q.l, q.h, 153, 275, 111, 40);
    for (int y : sample_rows)
        for (int x = 3; x < 800; x += 8) {
            const int c = getpixel(quadro, x, y);
            menu_samples.push_back(
                {x, y, static_cast<std::uint32_t>(getr(c) << 16 | getg(c) << 8 | getb(c))});
        }
    destroy_bitmap(quadro);
    destroy_bitmap(cursor);
    destroy_bitmap(fundo);
    return true;
}

// Whether the window shows the first root-menu picture, from one small
// X image per sampled row; nothing when the window is gone. A few points
// may differ where the library's mouse pointer lies.
std::optional<bool> shows_menu(Display* d, unsigned long win)
{
    std::size_t same = 0;
    auto s = menu_samples.begin();
    for (int y : sample_rows) {
        XImage* img = XGetImage(d, win, 0, y, 800, 1, AllPlanes, ZPixmap);
        if (!img)
            return std::nullopt;
        for (; s != menu_samples.end() && s->y == y; ++s)
            same += (XGetPixel(img, s->x, 0) & 0xFFFFFF) == s->rgb;
        XDestroyImage(img);
    }
    return same + 8 >= menu_samples.size();
}

bool shows_menu(const xharness::Picture& p)
{
    std::size_t same = 0;
    for (const Sample& s : menu_samples)
        same += p.at(s.x, s.y) == s.rgb;
    return same + 8 >= menu_samples.size();
}

std::optional<unsigned long> find_window(Display* d)
{
    ::Window root, parent, *children = nullptr;
    unsigned n = 0;
    std::optional<unsigned long> found;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                a.width == 800 && a.height == 600)
                found = children[i];
        }
        if (children)
            XFree(children);
    }
    return found;
}

struct Shown {
    Clock::time_point window; // the window first seen mapped
    Clock::time_point menu;   // the window first seen showing the root menu
};

// The moments the game's window appears and first shows the root menu,
// polled about every millisecond: the harness's own polls (20 ms for the
// window, a full pixel-by-pixel grab and 10 ms between grabs) are too
// coarse for this.
std::optional<Shown> wait_for_menu(Display* d, milliseconds timeout)
{
    Shown shown;
    const auto end = Clock::now() + timeout;
    unsigned long win = 0; // none yet
    while (Clock::now() < end) {
        if (!win) {
            win = find_window(d).value_or(0);
            if (win)
                shown.window = Clock::now();
        }
        if (win) {
            const auto menu = shows_menu(d, win);
            if (!menu) {
                win = 0;
            } else if (*menu) {
                shown.menu = Clock::now();
                return shown;
            }
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    return std::nullopt;
}

std::unique_ptr<xharness::Xvfb> server;

// Waits until no game window is left on the server, so that a new run is not
// mistaken for the one before.
bool no_window(Display* d, milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        XSync(d, False);
        if (!find_window(d))
            return true;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
}

void startup(benchmark::State& state)
{
    for (auto _ : state) {
        if (!no_window(server->connection(), milliseconds(5000))) {
            state.SkipWithError("a game window from an earlier run stays on the server");
            break;
        }
        const auto t0 = Clock::now();
        xharness::Program game(*server);
        const auto shown = wait_for_menu(server->connection(), milliseconds(20000));
        if (!shown) {
            state.SkipWithError("no root-menu picture within 20 s");
            break;
        }
        using ms = std::chrono::duration<double, std::milli>;
        state.SetIterationTime(std::chrono::duration<double>(shown->menu - t0).count());
        state.counters["window_ms"] = ms(shown->window - t0).count();
    }
}

std::optional<double> max_rss_kib(const std::string& report)
{
    std::ifstream in(report);
    const std::string label = "Maximum resident set size (kbytes): ";
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(label);
        if (at != std::string::npos)
            return std::stod(line.substr(at + label.size()));
    }
    return std::nullopt;
}

// A run under /usr/bin/time -v: the root menu, Enter to play, both boats
// steered for a moment, Escape back and Escape again to leave.
void session(benchmark::State& state)
{
    constexpr double mib = 1024.0 * 1024.0;
    for (auto _ : state) {
        if (!no_window(server->connection(), milliseconds(5000))) {
            state.SkipWithError("a game window from an earlier run stays on the server");
            break;
        }
        const auto t0 = Clock::now();
        xharness::TempDir dir("bench-session");
        const std::string report = dir.path() + "/time.txt";
        xharness::ProgramOptions options;
        options.executable = "/usr/bin/time";
        options.args = {"-v", "-o", report, xharness::default_program()};
        xharness::Program game(*server, options);

        auto win = xharness::Window::find(*server);
        if (!win || !wait_for_menu(server->connection(), milliseconds(20000))) {
            state.SkipWithError("no root menu");
            break;
        }
        win->focus();
        win->hold_key(XK_Return);
        if (!win->wait_for([](const xharness::Picture& p) { return !shows_menu(p); },
                           milliseconds(5000))) {
            state.SkipWithError("Enter did not start the game");
            break;
        }
        win->hold_keys({XK_Left, XK_Up, XK_d, XK_w}, milliseconds(300));
        std::this_thread::sleep_for(milliseconds(300));
        for (int tries = 0; tries < 5 && game.running(); ++tries) {
            win->hold_key(XK_Escape);
            std::this_thread::sleep_for(milliseconds(300));
        }
        const auto status = game.wait(milliseconds(10000));
        if (!status || !status->exited || status->code != 0) {
            state.SkipWithError("the game did not leave with status 0");
            break;
        }
        const auto rss = max_rss_kib(report);
        if (!rss) {
            state.SkipWithError("no maximum resident set size in the report of time -v");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        state.counters["peak_rss_MiB"] = *rss * 1024.0 / mib;
        state.counters["decoded_MiB"] = decoded_bytes / mib;
        state.counters["budget_MiB"] = decoded_bytes / mib + 16.0;
    }
}

// The generator painting all five pictures into a fresh directory.
void generator(benchmark::State& state)
{
    for (auto _ : state) {
        xharness::TempDir dir("bench-pictures");
        std::string exe = BARCOS_MAKE_PICTURES;
        std::string out = dir.path();
        char* argv[] = {exe.data(), out.data(), nullptr};
        const auto t0 = Clock::now();
        pid_t pid = -1;
        int st = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &st, 0) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0) {
            state.SkipWithError("the picture generator failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}

} // namespace

BENCHMARK(startup)->UseManualTime()->Iterations(1)->Repetitions(21)->Unit(benchmark::kMillisecond);
BENCHMARK(session)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(generator)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!prepare())
        return 1;
    server = std::make_unique<xharness::Xvfb>();
    if (!server->ok()) {
        std::fprintf(stderr, "bench_programs: Xvfb did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.reset();
    return 0;
}
