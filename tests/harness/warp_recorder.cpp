// Preloaded into a program under test: its XWarpPointer, which records
// every call before passing it on, so that a test learns of each move of
// the pointer that the program makes instead of waiting to see one.
//
// XHARNESS_WARP_RECORD names the record: each call appends the lines
//   <n> begin <monotonic ns> <destination window> <x> <y>
//   <n> made | <n> held
// with write(2), one line a write, so that it is safe from any thread of
// the program (the graphics library calls this from its input thread under
// its own lock). "made" is written once the X server has handled the call
// (which moves the pointer only if it is inside the source rectangle). While the file that XHARNESS_WARP_HOLD names exists, calls are
// recorded as "held" and not made. A call's begin line is written before
// the hold is looked at: whoever creates the hold file and then reads the
// record sees every call that may still move the pointer.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

typedef struct _XDisplay Display;
typedef unsigned long XID;

namespace {

using WarpFn = int (*)(Display*, XID, XID, int, int, unsigned, unsigned, int, int);
using SyncFn = int (*)(Display*, int);

std::atomic<unsigned> calls{0};

void append(const char* path, const char* line, int length)
{
    if (!path || length <= 0)
        return;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t ignored = write(fd, line, static_cast<size_t>(length));
    (void)ignored;
    close(fd);
}

} // namespace

extern "C" int XWarpPointer(Display* display, XID src, XID dest, int src_x, int src_y,
                            unsigned src_width, unsigned src_height, int dest_x, int dest_y)
{
    static const WarpFn next = reinterpret_cast<WarpFn>(dlsym(RTLD_NEXT, "XWarpPointer"));
    static const SyncFn sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"));
    const char* record = std::getenv("XHARNESS_WARP_RECORD");
    const char* hold = std::getenv("XHARNESS_WARP_HOLD");
    const unsigned n = calls.fetch_add(1);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[128];
    append(record, line,
           std::snprintf(line, sizeof line, "%u begin %lld %lu %d %d\n", n,
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, dest,
                         dest_x, dest_y));
    if (hold && access(hold, F_OK) == 0) {
        append(record, line, std::snprintf(line, sizeof line, "%u held\n", n));
        return 1;
    }
    const int r = next ? next(display, src, dest, src_x, src_y, src_width, src_height, dest_x,
                              dest_y)
                       : 0;
    // The move is made once the server has the request, not when Xlib has
    // queued it.
    if (sync)
        sync(display, 0);
    append(record, line, std::snprintf(line, sizeof line, "%u made\n", n));
    return r;
}
