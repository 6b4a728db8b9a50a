// Stands in for the kernel's joystick devices when preloaded into a program
// (LD_PRELOAD). While BARCOS_FAKE_PADS_DIR names a directory, the device
// /dev/input/jsN is there exactly when that directory holds the FIFO "jsN",
// and its state (axis and button counts, current values) is the text file
// "jsN.state". FakePads (fake_pads.h) writes both; nothing here is meant to
// be used by hand.
//
// open() of a device opens the FIFO's read end, throws away what an earlier
// reader left unread and queues one JS_EVENT_INIT record per axis and button
// with the current values, as the kernel does for every new reader. Later
// events are the records FakePads writes into the FIFO. Pulling a pad out
// removes the files and closes FakePads' end: a reader then reads end of
// file, and a new open, stat or access fails with ENOENT. The joystick
// ioctls are answered for the descriptors opened here.
//
// The state file is locked (flock) while FakePads changes a pad and while
// an open queues the INIT records, so that no record is lost or doubled
// between the two processes.

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using open_fn = int (*)(const char*, int, ...);
using openat_fn = int (*)(int, const char*, int, ...);
using ioctl_fn = int (*)(int, unsigned long, ...);
using close_fn = int (*)(int);
using access_fn = int (*)(const char*, int);
using stat_fn = int (*)(const char*, struct stat*);
using stat64_fn = int (*)(const char*, struct stat64*);

int real_open(const char* path, int flags, mode_t mode)
{
    static open_fn f = next<open_fn>("open");
    return f(path, flags, mode);
}

constexpr int max_pads = 32;
constexpr int max_axes = 64;
constexpr int max_buttons = 128;

// What this process opened as a fake device, by descriptor.
struct Opened {
    bool fake = false;
    int pad = 0;
    int axes = 0;
    int buttons = 0;
};
constexpr int max_fds = 4096;
Opened opened[max_fds];

// The pad number of "/dev/input/jsN", or -1 for any other path or when no
// fake pads are asked for.
int fake_pad(const char* path)
{
    if (path == nullptr || std::getenv("BARCOS_FAKE_PADS_DIR") == nullptr)
        return -1;
    const char prefix[] = "/dev/input/js";
    if (std::strncmp(path, prefix, sizeof prefix - 1) != 0)
        return -1;
    const char* digits = path + sizeof prefix - 1;
    if (*digits < '0' || *digits > '9')
        return -1;
    char* end = nullptr;
    long n = std::strtol(digits, &end, 10);
    if (*end != '\0' || n >= max_pads || (n > 0 && *digits == '0'))
        return -1;
    return static_cast<int>(n);
}

// The pad's file in the fake directory: the FIFO, or the state with suffix.
const char* pad_file(int pad, const char* suffix, char* buffer, std::size_t size)
{
    std::snprintf(buffer, size, "%s/js%d%s", std::getenv("BARCOS_FAKE_PADS_DIR"), pad, suffix);
    return buffer;
}

struct PadState {
    int axes = 0;
    int buttons = 0;
    short axis[max_axes] = {};
    unsigned char button[max_buttons] = {};
};

bool read_state(int fd, PadState& state)
{
    char text[4096];
    ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return false;
    text[got] = '\0';
    char* p = text;
    auto number = [&p](long& out) {
        char* end = nullptr;
        out = std::strtol(p, &end, 10);
        if (end == p)
            return false;
        p = end;
        return true;
    };
    long axes = 0, buttons = 0;
    if (!number(axes) || !number(buttons) || axes < 0 || axes > max_axes || buttons < 0 ||
        buttons > max_buttons)
        return false;
    state.axes = static_cast<int>(axes);
    state.buttons = static_cast<int>(buttons);
    for (int a = 0; a < state.axes; ++a) {
        long v = 0;
        if (!number(v))
            return false;
        state.axis[a] = static_cast<short>(v);
    }
    for (int b = 0; b < state.buttons; ++b) {
        long v = 0;
        if (!number(v))
            return false;
        state.button[b] = v != 0;
    }
    return true;
}

unsigned now_ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<unsigned>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

int open_fake(int pad, int flags)
{
    char state_path[4096], fifo_path[4096];
    int state_fd = real_open(pad_file(pad, ".state", state_path, sizeof state_path),
                             O_RDONLY | O_CLOEXEC, 0);
    if (state_fd < 0)
        return -1;
    flock(state_fd, LOCK_EX);
    PadState state;
    int fd = -1;
    if (!read_state(state_fd, state)) {
        errno = ENOENT;
    } else if ((fd = real_open(pad_file(pad, "", fifo_path, sizeof fifo_path),
                               O_RDONLY | O_NONBLOCK | (flags & O_CLOEXEC), 0)) >= 0) {
        char junk[512];
        while (read(fd, junk, sizeof junk) > 0) {
        }
        int writer = real_open(fifo_path, O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
        if (writer >= 0) {
            js_event events[max_axes + max_buttons];
            int n = 0;
            unsigned t = now_ms();
            for (int b = 0; b < state.buttons; ++b)
                events[n++] = {t, state.button[b], JS_EVENT_BUTTON | JS_EVENT_INIT,
                               static_cast<__u8>(b)};
            for (int a = 0; a < state.axes; ++a)
                events[n++] = {t, state.axis[a], JS_EVENT_AXIS | JS_EVENT_INIT,
                               static_cast<__u8>(a)};
            if (write(writer, events, n * sizeof events[0]) < 0) {
                // A full FIFO keeps what it has; the reader sees the rest as
                // it comes.
            }
            static close_fn real_close = next<close_fn>("close");
            real_close(writer);
        }
        if (!(flags & O_NONBLOCK))
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (fd < max_fds)
            opened[fd] = {true, pad, state.axes, state.buttons};
    }
    int saved = errno;
    flock(state_fd, LOCK_UN);
    static close_fn real_close = next<close_fn>("close");
    real_close(state_fd);
    errno = saved;
    return fd;
}

// The mode argument of an open-like call, there only when a file may be
// made. A macro: va_start must be in the variadic function itself.
#define MODE_ARGUMENT(flags, mode)                                                   \
    mode_t mode = 0;                                                                 \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                           \
        va_list args;                                                                \
        va_start(args, flags);                                                       \
        mode = static_cast<mode_t>(va_arg(args, int));                               \
        va_end(args);                                                                \
    }

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    MODE_ARGUMENT(flags, mode);
    int pad = fake_pad(path);
    return pad >= 0 ? open_fake(pad, flags) : real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    MODE_ARGUMENT(flags, mode);
    static open_fn f = next<open_fn>("open64");
    int pad = fake_pad(path);
    return pad >= 0 ? open_fake(pad, flags) : f(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    MODE_ARGUMENT(flags, mode);
    static openat_fn f = next<openat_fn>("openat");
    int pad = fake_pad(path);
    return pad >= 0 ? open_fake(pad, flags) : f(dirfd, path, flags, mode);
}

int close(int fd)
{
    static close_fn f = next<close_fn>("close");
    if (fd >= 0 && fd < max_fds)
        opened[fd] = {};
    return f(fd);
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    static ioctl_fn f = next<ioctl_fn>("ioctl");
    if (fd < 0 || fd >= max_fds || !opened[fd].fake)
        return f(fd, request, arg);
    const Opened& o = opened[fd];
    if (request == JSIOCGVERSION) {
        *static_cast<__u32*>(arg) = JS_VERSION;
        return 0;
    }
    if (request == JSIOCGAXES) {
        *static_cast<__u8*>(arg) = static_cast<__u8>(o.axes);
        return 0;
    }
    if (request == JSIOCGBUTTONS) {
        *static_cast<__u8*>(arg) = static_cast<__u8>(o.buttons);
        return 0;
    }
    if ((request & ~(static_cast<unsigned long>(_IOC_SIZEMASK) << _IOC_SIZESHIFT)) ==
        JSIOCGNAME(0)) {
        std::size_t size = _IOC_SIZE(request);
        char name[64];
        int length = std::snprintf(name, sizeof name, "Fake pad %d", o.pad);
        if (size > 0) {
            std::size_t copied = static_cast<std::size_t>(length) + 1 < size ? length + 1 : size;
            std::memcpy(arg, name, copied);
            static_cast<char*>(arg)[copied - 1] = '\0';
        }
        return length;
    }
    errno = EINVAL;
    return -1;
}

int access(const char* path, int mode)
{
    static access_fn f = next<access_fn>("access");
    int pad = fake_pad(path);
    char fifo[4096];
    return f(pad >= 0 ? pad_file(pad, "", fifo, sizeof fifo) : path, mode);
}

int stat(const char* path, struct stat* out)
{
    static stat_fn f = next<stat_fn>("stat");
    int pad = fake_pad(path);
    char fifo[4096];
    return f(pad >= 0 ? pad_file(pad, "", fifo, sizeof fifo) : path, out);
}

int stat64(const char* path, struct stat64* out)
{
    static stat64_fn f = next<stat64_fn>("stat64");
    int pad = fake_pad(path);
    char fifo[4096];
    return f(pad >= 0 ? pad_file(pad, "", fifo, sizeof fifo) : path, out);
}

} // extern "C"
