// The pace, measured from outside the real program: the Release build plays
// on a private X server with blit_clock preloaded, which stamps every copy
// of a pass to the screen. For --fps 60, 200 and 500, and unpaced: the
// passes a second reached in the play loop, how late the passes come
// against their slots, and the program's CPU time per second and per pass.
// Then unpaced and at --fps 200 with --scale 1, 2 and 3, on a 2400 x 1800
// server.

#include <benchmark/benchmark.h>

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
#include <string>
#include <thread>
#include <vector>

#include "blit_clock.h"
#include "xharness.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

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

// The log file, mapped.
class Log {
public:
    explicit Log(const std::string& path) : path_(path)
    {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ftruncate(fd, sizeof(blit_clock::Log)) != 0)
            return;
        void* p = mmap(nullptr, sizeof(blit_clock::Log), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (p != MAP_FAILED)
            log_ = static_cast<blit_clock::Log*>(p);
    }
    ~Log()
    {
        if (log_)
            munmap(log_, sizeof(blit_clock::Log));
    }
    bool ok() const { return log_ != nullptr; }
    std::uint64_t count() const { return log_->count.load(std::memory_order_acquire); }
    std::int64_t at(std::uint64_t i) const { return log_->stamps[i]; }

private:
    std::string path_;
    blit_clock::Log* log_ = nullptr;
};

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

// Whether the window shows a moving picture, the sea, rather than the
// still root menu.
bool playing(const xharness::Window& w)
{
    const xharness::Picture a = w.grab();
    std::this_thread::sleep_for(300ms);
    const xharness::Picture b = w.grab();
    return !a.empty() && !b.empty() && a != b;
}

void pace(benchmark::State& state)
{
    const int fps = static_cast<int>(state.range(0));
    // A second argument: --scale N, on the big server.
    const int scale = static_cast<int>(state.range(1));
    xharness::Xvfb& server = scale ? *big_server : *::server;
    constexpr auto window = 3s;
    for (auto _ : state) {
        xharness::TempDir dir("bench-pace");
        Log log(dir.path() + "/blits");
        if (!log.ok()) {
            state.SkipWithError("cannot map the blit log");
            break;
        }
        xharness::ProgramOptions options;
        if (fps)
            options.args = {"--fps", std::to_string(fps)};
        if (scale)
            options.args.insert(options.args.end(), {"--scale", std::to_string(scale)});
        options.env = {std::string("LD_PRELOAD=") + BARCOS_BLIT_CLOCK,
                       "BARCOS_BLIT_LOG=" + dir.path() + "/blits"};
        // The scaled copy is counted by the clearing that ends each pass.
        if (scale)
            options.env.push_back("BARCOS_BLIT_LOG_AT=clear");
        server.move_pointer(799, 599);
        xharness::Program game(server, options);
        auto win = scale ? xharness::Window::find(server, 800 * scale, 600 * scale)
                         : xharness::Window::find(server);
        if (!win) {
            state.SkipWithError("no window");
            break;
        }
        // The library moves the pointer to the window's middle once; then
        // the pointer goes to a corner off every zone, and Enter plays.
        win->wait_pointer_moved({799, 599}, 3s);
        win->focus();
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
        const auto cpu0 = cpu_ns(game.pid());
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(window);
        const auto cpu1 = cpu_ns(game.pid());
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
        game.send_signal(SIGTERM);
        game.wait(5000ms);
    }
}

} // namespace

BENCHMARK(pace)->Args({0, 0})->Args({60, 0})->Args({200, 0})->Args({500, 0})
    ->Args({0, 1})->Args({200, 1})->Args({0, 2})->Args({200, 2})->Args({0, 3})->Args({200, 3})
    ->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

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
    server.reset();
    big_server.reset();
    return 0;
}
