// Preloaded into the real program by bench_sound: the moment of every
// effect started (play_sample), on the monotonic clock, written into the
// mapped file BARCOS_SOUND_LOG laid out as the blit clock's.
#include <allegro.h>
#include <dlfcn.h>

#include <chrono>

#include "blit_clock.h"

namespace {

blit_clock::Log* log_file()
{
    static blit_clock::Log* const log = blit_clock::map_log("BARCOS_SOUND_LOG");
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
    blit_clock::record(log_file(), now);
    return voice;
}
