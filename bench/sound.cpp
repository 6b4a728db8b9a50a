// The sound's cost and delay, on the real program in a private X server with
// an ALSA device of its own (the file plug-in over the null device, in a
// home of the benchmark's own): a play pass with --sound against one
// without, unpaced (passes a second, counted by the preloaded blit clock, and
// CPU time a pass, the mixer's thread included); and the time from an event
// (the game's call of play_sample, stamped by the preloaded sound clock) to
// the first sample of its sound in the device's file.
#include <benchmark/benchmark.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "blit_clock.h"
#include "xharness.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::unique_ptr<xharness::Xvfb> server;

std::int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// CPU time of every thread of the process so far, in nanoseconds.
std::optional<double> cpu_ns(pid_t pid)
{
    double total = 0;
    std::error_code e;
    for (const auto& t :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", e)) {
        std::ifstream in(t.path() / "schedstat");
        double on_cpu = 0;
        if (in >> on_cpu)
            total += on_cpu;
    }
    return e ? std::nullopt : std::optional<double>(total);
}

// A home whose ALSA default device writes into device.raw.
struct Home {
    xharness::TempDir dir{"bench-sound"};
    std::string device = dir.path() + "/device.raw";
    Home()
    {
        std::ofstream(dir.path() + "/.asoundrc")
            << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << device
            << "\"\n  format \"raw\"\n}\nctl.!default {\n  type hw\n  card 0\n}\n";
    }
};

struct Game {
    xharness::Program program;
    std::optional<xharness::Window> window;
    explicit Game(const xharness::ProgramOptions& options)
        : program((server->move_pointer(799, 599), *server), options),
          window(xharness::Window::find(*server, 800, 600))
    {
        if (window) {
            window->wait_pointer_moved({799, 599}, 3s);
            window->focus();
        }
    }
    ~Game()
    {
        program.send_signal(SIGTERM);
        program.wait(5000ms);
    }
};

bool playing(const xharness::Window& w)
{
    const xharness::Picture a = w.grab();
    std::this_thread::sleep_for(300ms);
    return !a.empty() && a != w.grab();
}

// Unpaced play, the sound off (0) or on (1).
void sound_pass(benchmark::State& state)
{
    const bool sound = state.range(0) != 0;
    for (auto _ : state) {
        Home home;
        blit_clock::Mapped log(home.dir.path() + "/blits");
        if (!log.ok()) {
            state.SkipWithError("cannot map the blit log");
            break;
        }
        xharness::ProgramOptions options;
        if (sound)
            options.args = {"--sound"};
        options.env = {std::string("LD_PRELOAD=") + BARCOS_BLIT_CLOCK,
                       "BARCOS_BLIT_LOG=" + home.dir.path() + "/blits",
                       "HOME=" + home.dir.path()};
        Game game(options);
        if (!game.window) {
            state.SkipWithError("no window");
            break;
        }
        bool in_game = false;
        for (int tries = 0; tries < 10 && !in_game; ++tries) {
            game.window->hold_key(XK_Return);
            in_game = playing(*game.window);
        }
        if (!in_game) {
            state.SkipWithError("Enter did not start the game");
            break;
        }
        std::this_thread::sleep_for(500ms);
        const std::uint64_t first = log.count();
        const auto cpu0 = cpu_ns(game.program.pid());
        std::this_thread::sleep_for(3s);
        const auto cpu1 = cpu_ns(game.program.pid());
        const std::uint64_t last = log.count();
        if (!cpu0 || !cpu1 || last - first < 2) {
            state.SkipWithError("no passes counted");
            break;
        }
        const double span_s = (log.at(last - 1) - log.at(first)) * 1e-9;
        state.SetIterationTime(span_s);
        state.counters["pass_us"] = span_s * 1e6 / double(last - 1 - first);
        state.counters["cpu_us_per_pass"] = (*cpu1 - *cpu0) * 1e-3 / double(last - first);
    }
}

// The device's file, read as it grows: when each new sample arrived and
// whether it is other than the silence (its first value).
class Tail {
public:
    explicit Tail(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Tail()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // Reads what came; true if any of it is sound.
    bool heard()
    {
        unsigned char b[1 << 16];
        bool sound = false;
        ssize_t n;
        while ((n = read(fd_, b, sizeof b)) > 0)
            for (ssize_t i = 0; i < n; ++i, ++at_) {
                half_ = at_ % 2 ? std::uint16_t(half_ | b[i] << 8) : b[i];
                if (at_ % 2 == 0)
                    continue;
                if (!silence_)
                    silence_ = half_;
                sound = sound || half_ != *silence_;
            }
        return sound;
    }

private:
    int fd_;
    std::uint64_t at_ = 0;
    std::uint16_t half_ = 0;
    std::optional<std::uint16_t> silence_;
};

// The menu's cursor moved by Down, ten times: from each play_sample to the
// first sample of the effect in the device.
void event_to_sound(benchmark::State& state)
{
    for (auto _ : state) {
        Home home;
        blit_clock::Mapped log(home.dir.path() + "/sounds");
        xharness::ProgramOptions options;
        options.args = {"--sound", "--fps", "200"};
        options.env = {std::string("LD_PRELOAD=") + BARCOS_SOUND_CLOCK,
                       "BARCOS_SOUND_LOG=" + home.dir.path() + "/sounds",
                       "HOME=" + home.dir.path()};
        Game game(options);
        std::this_thread::sleep_for(500ms);
        Tail tail(home.device);
        if (!game.window || !log.ok() || !tail.ok()) {
            state.SkipWithError("no window, sound log or device file");
            break;
        }
        std::vector<double> delays;
        for (int k = 0; k < 10; ++k) {
            // Quiet first: the last effect played out.
            for (auto quiet = Clock::now(); Clock::now() - quiet < 300ms;) {
                if (tail.heard())
                    quiet = Clock::now();
                std::this_thread::sleep_for(100us);
            }
            const std::uint64_t before = log.count();
            game.window->key_down(XK_Down);
            const auto give_up = Clock::now() + 5s;
            std::optional<std::int64_t> heard;
            while (!heard && Clock::now() < give_up) {
                const bool played = log.count() > before;
                if (tail.heard() && played)
                    heard = now_ns();
                std::this_thread::sleep_for(100us);
            }
            game.window->key_up(XK_Down);
            if (!heard)
                break;
            delays.push_back((*heard - log.at(before)) * 1e-6);
        }
        if (delays.size() < 10) {
            state.SkipWithError("an effect never reached the device");
            break;
        }
        std::sort(delays.begin(), delays.end());
        state.SetIterationTime(delays[5] * 1e-3);
        state.counters["median_ms"] = delays[5];
        state.counters["max_ms"] = delays.back();
    }
}

} // namespace

BENCHMARK(sound_pass)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(event_to_sound)->UseManualTime()->Iterations(1)->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    server = std::make_unique<xharness::Xvfb>(24, 800, 600);
    if (!server->ok()) {
        std::fprintf(stderr, "bench_sound: Xvfb did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.reset();
    return 0;
}
