// The pace, measured from outside the real program: the Release build plays
// on a private X server with blit_clock preloaded, which stamps every copy
// of a pass to the screen. For --fps 60, 200 and 500, and unpaced: the
// passes a second reached in the play loop, how late the passes come
// against their slots, and the program's CPU time per second and per pass;
// at --fps 200 with --low-latency too. Then unpaced and at --fps 200 with
// --scale 1, 2 and 3, on a 2400 x 1800 server.
//
// And the time from a key press to the screen: the benchmark presses a key
// through XTEST at a random moment and polls the window's pixels around
// player 1's boat until they change. For --fps 60, 200 and 1000,
// with and without --low-latency: 100 presses each, the median and the
// 95th percentile of the time from the press to the first changed grab.
//
// For the presses the game runs over its own pictures but the sea, the built
// sea with every pixel one colour: of the same size, it costs a pass the
// same, but its scrolling changes no pixel, so only a boat can change the
// screen. The presses alternate Left and Right, which turn player 1 from
// one lying frame to the other and move it a few pixels, back and forth.

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "blit_clock.h"
#include "xharness.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::unique_ptr<xharness::Xvfb> server;
// For the scaled windows: one that holds a 3x window.
std::unique_ptr<xharness::Xvfb> big_server;

// CPU time of every thread of the process so far, in nanoseconds.
std::optional<double> cpu_ns(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code e;
    double total = 0;
    for (const auto& t : std::filesystem::directory_iterator(tasks, e)) {
        std::ifstream in(t.path() / "schedstat");
        double on_cpu = 0;
        if (in >> on_cpu)
            total += on_cpu;
    }
    if (e)
        return std::nullopt;
    return total;
}


// How late each pass comes against the slots of period T (ns): the passes
// are laid on a grid of that period that starts where the earliest of them
// allows, and each pass is as late as it comes after its grid point. A pass
// more than a whole slot late starts a new grid, as the pacer does.
std::vector<double> lateness(const std::vector<std::int64_t>& b, double T)
{
    std::vector<double> late;
    std::size_t s = 0;      // the first pass of the grid
    bool counted = false;   // whether that pass was counted with the grid before
    while (s < b.size()) {
        double low = b[s];
        std::size_t e = s + 1;
        for (; e < b.size(); ++e) {
            const double g = b[e] - (e - s) * T;
            if (g - low > T)
                break;
            low = std::min(low, g);
        }
        for (std::size_t k = counted ? s + 1 : s; k < e; ++k)
            late.push_back(b[k] - (k - s) * T - low);
        if (e == b.size())
            break;
        late.push_back(b[e] - (e - s) * T - low);
        s = e;
        counted = true;
    }
    return late;
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
}

// The game started with the pointer parked in a corner of the server, and
// its window once the library has moved the pointer to the window's middle
// and the pointer is back in the corner, off every zone.
const xharness::Xvfb& parked(const xharness::Xvfb& on)
{
    on.move_pointer(799, 599);
    return on;
}

struct Game {
    xharness::Program program;
    std::optional<xharness::Window> window;

    // At --scale N (0 for none) on the server that holds its window.
    explicit Game(const xharness::ProgramOptions& options, int scale = 0)
        : program(parked(scale ? *big_server : *server), options),
          window(xharness::Window::find(scale ? *big_server : *server, 800 * std::max(scale, 1),
                                        600 * std::max(scale, 1)))
    {
        if (window) {
            window->wait_pointer_moved({799, 599}, 3s);
            window->focus();
        }
    }
};

// Whether the window shows a moving picture, the sea, rather than the
// still root menu.
bool playing(const xharness::Window& w)
{
    const xharness::Picture a = w.grab();
    std::this_thread::sleep_for(300ms);
    const xharness::Picture b = w.grab();
    return !a.empty() && !b.empty() && a != b;
}

void run_pace(benchmark::State& state, bool low_latency)
{
    const int fps = static_cast<int>(state.range(0));
    // A second argument: --scale N, on the big server.
    const int scale = static_cast<int>(state.range(1));
    constexpr auto window = 3s;
    for (auto _ : state) {
        xharness::TempDir dir("bench-pace");
        blit_clock::Mapped log(dir.path() + "/blits");
        if (!log.ok()) {
            state.SkipWithError("cannot map the blit log");
            break;
        }
        xharness::ProgramOptions options;
        if (fps)
            options.args = {"--fps", std::to_string(fps)};
        if (low_latency)
            options.args.push_back("--low-latency");
        if (scale)
            options.args.insert(options.args.end(), {"--scale", std::to_string(scale)});
        options.env = {std::string("LD_PRELOAD=") + BARCOS_BLIT_CLOCK,
                       "BARCOS_BLIT_LOG=" + dir.path() + "/blits"};
        // The scaled copy is counted by the clearing that ends each pass.
        if (scale)
            options.env.push_back("BARCOS_BLIT_LOG_AT=clear");
        Game game(options, scale);
        auto& win = game.window;
        if (!win) {
            state.SkipWithError("no window");
            break;
        }
        bool in_game = false;
        for (int tries = 0; tries < 10 && !in_game; ++tries) {
            win->hold_key(XK_Return);
            in_game = playing(*win);
        }
        if (!in_game || log.count() == 0) {
            state.SkipWithError("Enter did not start the game");
            break;
        }
        std::this_thread::sleep_for(500ms);

        const std::uint64_t first = log.count();
        const auto cpu0 = cpu_ns(game.program.pid());
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(window);
        const auto cpu1 = cpu_ns(game.program.pid());
        const auto t1 = Clock::now();
        const std::uint64_t last = log.count();
        if (!cpu0 || !cpu1 || last - first < 2) {
            state.SkipWithError("no passes counted");
            break;
        }
        std::vector<std::int64_t> stamps;
        for (std::uint64_t i = first; i < last; ++i)
            stamps.push_back(log.at(i));
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        const double passes = static_cast<double>(stamps.size() - 1);
        const double span_s = (stamps.back() - stamps.front()) * 1e-9;
        state.SetIterationTime(seconds);
        state.counters["passes_per_s"] = passes / span_s;
        state.counters["cpu_ms_per_s"] = (*cpu1 - *cpu0) * 1e-6 / seconds;
        state.counters["cpu_ms_per_pass"] = (*cpu1 - *cpu0) * 1e-6 / (last - first);
        if (fps) {
            const auto late = lateness(stamps, 1e9 / fps);
            state.counters["late_p99_ms"] = percentile(late, 0.99) * 1e-6;
            state.counters["late_max_ms"] = percentile(late, 1.0) * 1e-6;
        }
        game.program.send_signal(SIGTERM);
        game.program.wait(5000ms);
    }
}

// Full screen on a 1920 x 1080 server at --fps 200: the picture fitted
// (1440 x 1080, the default there) against --scale 1, the picture at 1x in
// the middle as before fitting. Passes are counted by the clearing that ends
// each one; the CPU time is the game's and the X server's together.
void pace_full_screen(benchmark::State& state)
{
    const bool fit = state.range(0) != 0;
    for (auto _ : state) {
        xharness::Xvfb full(24, 1920, 1080);
        if (!full.ok()) {
            state.SkipWithError("the 1920 x 1080 Xvfb did not start");
            break;
        }
        xharness::TempDir dir("bench-full");
        blit_clock::Mapped log(dir.path() + "/blits");
        xharness::ProgramOptions options;
        options.args = {"--fps", "200", "--fullscreen"};
        if (!fit)
            options.args.insert(options.args.end(), {"--scale", "1"});
        options.env = {std::string("LD_PRELOAD=") + BARCOS_BLIT_CLOCK,
                       "BARCOS_BLIT_LOG=" + dir.path() + "/blits", "BARCOS_BLIT_LOG_AT=clear"};
        full.move_pointer(1919, 1079);
        xharness::Program program(full, options);
        auto win = xharness::Window::find(full, 1920, 1080);
        if (!log.ok() || !win) {
            state.SkipWithError("no full-screen window");
            break;
        }
        win->wait_pointer_moved({1919, 1079}, 3s);
        win->focus(5, 5);
        bool in_game = false;
        for (int tries = 0; tries < 10 && !in_game; ++tries) {
            win->hold_key(XK_Return);
            in_game = playing(*win);
        }
        if (!in_game) {
            state.SkipWithError("Enter did not start the game");
            break;
        }
        std::this_thread::sleep_for(500ms);
        const std::uint64_t first = log.count();
        const auto game0 = cpu_ns(program.pid()), x0 = cpu_ns(full.pid());
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(3s);
        const auto game1 = cpu_ns(program.pid()), x1 = cpu_ns(full.pid());
        const auto t1 = Clock::now();
        const std::uint64_t last = log.count();
        if (!game0 || !game1 || !x0 || !x1 || last - first < 2) {
            state.SkipWithError("no passes counted");
            break;
        }
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        const double span_s = (log.at(last - 1) - log.at(first)) * 1e-9;
        state.SetIterationTime(seconds);
        state.counters["passes_per_s"] = (last - first - 1) / span_s;
        state.counters["game_cpu_ms_per_s"] = (*game1 - *game0) * 1e-6 / seconds;
        state.counters["x_cpu_ms_per_s"] = (*x1 - *x0) * 1e-6 / seconds;
        state.counters["cpu_ms_per_s"] = (*game1 - *game0 + *x1 - *x0) * 1e-6 / seconds;
        state.SetLabel(fit ? "fit 1440 x 1080" : "1x");
        program.send_signal(SIGTERM);
        program.wait(5000ms);
    }
}

// The band of rows that player 1's boat crosses on every frame it takes
// here, the whole width of the window.
constexpr int band_y = 320;
constexpr int band_h = 20;

// A run directory with the built pictures and a sea of one colour.
bool flat_sea_run_directory(const fs::path& dir)
{
    const fs::path from = fs::path(xharness::run_directory()) / "Arquivos" / "Imagens";
    const fs::path to = dir / "Arquivos" / "Imagens";
    std::error_code e;
    fs::create_directories(to, e);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, e);
    if (e)
        return false;
    std::fstream sea(to / "mar.bmp", std::ios::in | std::ios::out | std::ios::binary);
    unsigned char head[14];
    if (!sea.read(reinterpret_cast<char*>(head), sizeof head) || head[0] != 'B' || head[1] != 'M')
        return false;
    const std::uint32_t offset = head[10] | head[11] << 8 | head[12] << 16 | head[13] << 24;
    const auto size = fs::file_size(to / "mar.bmp");
    // Every byte of the pixels alike: one grey, whatever the BMP's depth.
    const std::vector<char> grey(size - offset, 0x50);
    sea.seekp(offset);
    return static_cast<bool>(sea.write(grey.data(), static_cast<std::streamsize>(grey.size())));
}

// The band's pixels, as the server holds them now.
std::vector<char> band(Display* dpy, unsigned long window)
{
    XImage* img = XGetImage(dpy, window, 0, band_y, 800, band_h, AllPlanes, ZPixmap);
    if (!img)
        return {};
    std::vector<char> out(img->data, img->data + img->bytes_per_line * img->height);
    XDestroyImage(img);
    return out;
}

void key(Display* dpy, unsigned long keysym, bool down)
{
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, keysym), down, CurrentTime);
    XSync(dpy, False);
}

void key_to_screen(benchmark::State& state)
{
    const int fps = static_cast<int>(state.range(0));
    const bool low = state.range(1) != 0;
    constexpr int presses = 100;
    Display* dpy = server->connection();
    const auto pass = std::chrono::duration<double, std::milli>(1000.0 / fps);
    for (auto _ : state) {
        xharness::TempDir dir("bench-keys");
        if (!flat_sea_run_directory(dir.path())) {
            state.SkipWithError("cannot make the run directory");
            break;
        }
        xharness::ProgramOptions options;
        options.workdir = dir.path();
        options.args = {"--fps", std::to_string(fps)};
        if (low)
            options.args.push_back("--low-latency");
        Game game(options);
        auto& win = game.window;
        if (!win) {
            state.SkipWithError("no window");
            break;
        }
        // Enter leaves the menu for the game, whose picture then stays still.
        const std::vector<char> menu = band(dpy, win->id());
        bool in_game = false;
        for (int tries = 0; tries < 10 && !in_game; ++tries) {
            win->hold_key(XK_Return);
            std::this_thread::sleep_for(300ms);
            in_game = band(dpy, win->id()) != menu;
        }
        if (!in_game) {
            state.SkipWithError("Enter did not start the game");
            break;
        }

        std::mt19937 random(static_cast<unsigned>(fps * 2 + low));
        std::uniform_real_distribution<double> moment(0, std::max(pass.count(), 20.0));
        std::vector<double> times;
        int missed = 0;
        for (int k = 0; k < presses; ++k) {
            // Still for three passes and 30 ms: the last press has shown in full.
            std::vector<char> before = band(dpy, win->id());
            for (;;) {
                std::this_thread::sleep_for(std::max<std::chrono::duration<double, std::milli>>(
                    3 * pass, 30ms));
                std::vector<char> now = band(dpy, win->id());
                if (now == before)
                    break;
                before = std::move(now);
            }
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(moment(random)));
            before = band(dpy, win->id());
            const unsigned long keysym = k % 2 ? XK_Right : XK_Left;
            const auto t0 = Clock::now();
            key(dpy, keysym, true);
            bool seen = false;
            Clock::time_point t1;
            while (!seen && Clock::now() - t0 < 1s) {
                seen = band(dpy, win->id()) != before;
                t1 = Clock::now();
            }
            key(dpy, keysym, false);
            if (seen)
                times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            else
                ++missed;
        }
        if (times.empty()) {
            state.SkipWithError("no press changed the screen");
            break;
        }
        state.SetIterationTime(1);
        state.counters["median_ms"] = percentile(times, 0.5);
        state.counters["p95_ms"] = percentile(times, 0.95);
        state.counters["presses"] = static_cast<double>(times.size());
        state.counters["missed"] = missed;
        game.program.send_signal(SIGTERM);
        game.program.wait(5000ms);
    }
}

void pace(benchmark::State& state) { run_pace(state, false); }
// The same with each pass sending its picture and reading the X events itself.
void pace_low_latency(benchmark::State& state) { run_pace(state, true); }

} // namespace

BENCHMARK(pace)->Args({0, 0})->Args({60, 0})->Args({200, 0})->Args({500, 0})
    ->Args({0, 1})->Args({200, 1})->Args({0, 2})->Args({200, 2})->Args({0, 3})->Args({200, 3})
    ->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(pace_full_screen)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pace_low_latency)->Args({0, 0})->Args({200, 0})->UseManualTime()->Iterations(1)
    ->Repetitions(3)->Unit(benchmark::kMillisecond);

BENCHMARK(key_to_screen)
    ->ArgsProduct({{60, 200, 1000}, {0, 1}})
    ->ArgNames({"fps", "low_latency"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    server = std::make_unique<xharness::Xvfb>(24, 800, 600);
    if (!server->ok()) {
        std::fprintf(stderr, "bench_pacing: Xvfb did not start\n");
        return 1;
    }
    big_server = std::make_unique<xharness::Xvfb>(24, 2400, 1800);
    if (!big_server->ok()) {
        std::fprintf(stderr, "bench_pacing: the big Xvfb did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    big_server.reset();
    server.reset();
    return 0;
}
