// Preloaded into the real program by bench_pacing: the moment of every copy
// of a pass to the screen, on the monotonic clock, written into a file that
// the benchmark maps too (BARCOS_BLIT_LOG), so that counting costs the
// program no system call. The scaled window's copy calls no library function
// of its own: with BARCOS_BLIT_LOG_AT=clear the moment of every clearing of
// the back buffer, once at the end of every pass, is written instead.
#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "blit_clock.h"

namespace {

blit_clock::Log* log_file()
{
    static blit_clock::Log* const log = blit_clock::map_log("BARCOS_BLIT_LOG");
    return log;
}

using BlitFn = void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int);
using StretchFn = void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int, int, int);

void stamp()
{
    blit_clock::record(log_file(), std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
}

bool at_clear()
{
    static const bool clear = [] {
        const char* at = std::getenv("BARCOS_BLIT_LOG_AT");
        return at && std::string_view(at) == "clear";
    }();
    return clear;
}

} // namespace

extern "C" void clear_bitmap(BITMAP* bmp)
{
    using ClearFn = void (*)(BITMAP*);
    static const ClearFn next = reinterpret_cast<ClearFn>(dlsym(RTLD_NEXT, "clear_bitmap"));
    if (bmp != screen && at_clear())
        stamp();
    next(bmp);
}

extern "C" void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    static const BlitFn next = reinterpret_cast<BlitFn>(dlsym(RTLD_NEXT, "blit"));
    if (dst == screen && !at_clear())
        stamp();
    next(src, dst, sx, sy, dx, dy, w, h);
}

// The scaled copy of a picture that the screen's edges cut.
extern "C" void stretch_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx,
                             int dy, int dw, int dh)
{
    static const StretchFn next = reinterpret_cast<StretchFn>(dlsym(RTLD_NEXT, "stretch_blit"));
    if (dst == screen && !at_clear())
        stamp();
    next(src, dst, sx, sy, sw, sh, dx, dy, dw, dh);
}
