// Preloaded into the real program by bench_sound: the moment of every
// effect started (play_sample), on the monotonic clock, written into the
// mapped file BARCOS_SOUND_LOG laid out as the blit clock's.
#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "blit_clock.h"

namespace {

blit_clock::Log* log_file()
{
    static blit_clock::Log* const log = []() -> blit_clock::Log* {
        const char* path = std::getenv("BARCOS_SOUND_LOG");
        if (!path)
            return nullptr;
        const int fd = open(path, O_RDWR);
        if (fd < 0)
            return nullptr;
        void* p = mmap(nullptr, sizeof(blit_clock::Log), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return p == MAP_FAILED ? nullptr : static_cast<blit_clock::Log*>(p);
    }();
    return log;
}

} // namespace

extern "C" int play_sample(const SAMPLE* spl, int vol, int pan, int freq, int loop)
{
    using PlayFn = int (*)(const SAMPLE*, int, int, int, int);
    static const PlayFn next = reinterpret_cast<PlayFn>(dlsym(RTLD_NEXT, "play_sample"));
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    const int voice = next(spl, vol, pan, freq, loop);
    if (blit_clock::Log* log = log_file()) {
        const std::uint64_t n = log->count.load(std::memory_order_relaxed);
        if (n < blit_clock::capacity) {
            log->stamps[n] = now;
            log->count.store(n + 1, std::memory_order_release);
        }
    }
    return voice;
}
