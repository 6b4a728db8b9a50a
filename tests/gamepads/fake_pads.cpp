/*
 * Makes up joysticks out of files in a private temporary directory, for a preloaded shim to
 * present to the program under test. Each plugged pad has a FIFO that carries live events and a
 * text file with its present values for readers that come later. Changes to an axis or button go
 * to the pad's record in memory first, then to the state file and the FIFO under one lock. The
 * directory's path travels in an environment variable, and the shim must be loaded when the
 * process starts, either by running the program again or through a child's environment.
 */
#include "fake_pads.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

const char* const dir_variable = "BARCOS_FAKE_PADS_DIR";
const char* const asan_link_order = "verify_asan_link_order=0";

void check_pad(int n)
{
    if (n < 0 || n >= FakePads::max_pads)
        throw std::out_of_range("no such fake pad: " + std::to_string(n));
}

// Holds the pad's state file locked: the shim takes the same lock while it
// queues a new reader's INIT records.
class Locked {
public:
    // Creates the file if it is missing, so a pad can be locked before its first state is written.
    // Close-on-exec keeps a started program from inheriting the descriptor and the lock with it.
    explicit Locked(const std::string& path)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (fd_ < 0)
            throw std::runtime_error("cannot open " + path);
        // The lock belongs to this opening of the file, so a second Locked on the same path in one
        // thread would wait for itself forever.
        flock(fd_, LOCK_EX);
    }
    ~Locked()
    {
        flock(fd_, LOCK_UN);
        close(fd_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string with_asan_option()
{
    const char* old = std::getenv("ASAN_OPTIONS");
    std::string options = old ? old : "";
    // AddressSanitizer stops a program whose runtime is not first among its libraries, as happens
    // behind a preloaded shim. Options already set are kept: "a=1" becomes
    // "a=1:verify_asan_link_order=0".
    if (options.find(asan_link_order) == std::string::npos)
        options.append(options.empty() ? "" : ":").append(asan_link_order);
    return options;
}

// LD_PRELOAD with the shim in front of what it holds already.
std::string with_shim_preloaded()
{
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload && std::strstr(preload, FAKE_PADS_SHIM))
        return preload;
    std::string preloads = FAKE_PADS_SHIM;
    if (preload && *preload)
        preloads.append(":").append(preload);
    return preloads;
}

} // namespace

FakePads::FakePads()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/fake-pads-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot make " + pattern);
    dir_ = buffer.data();
    setenv(dir_variable, dir_.c_str(), 1);
}

FakePads::~FakePads()
{
    // The pads' files must go first, because rmdir removes only an empty directory.
    for (int n = 0; n < max_pads; ++n)
        if (plugged(n))
            unplug(n);
    rmdir(dir_.c_str());
    const char* current = std::getenv(dir_variable);
    // A FakePads made later may have pointed the variable at its own directory, which must stay.
    if (current && dir_ == current)
        unsetenv(dir_variable);
}

std::string FakePads::file(int n, const char* suffix) const
{
    // An empty suffix names the FIFO: pad 0 has "js0" and "js0.state".
    return dir_ + "/js" + std::to_string(n) + suffix;
}

void FakePads::plug(int n, int axes, int buttons)
{
    check_pad(n);
    if (axes < 0 || axes > 64 || buttons < 0 || buttons > 128)
        throw std::out_of_range("a fake pad has 0 to 64 axes and 0 to 128 buttons");
    // Must come before the lock below, since unplug takes the same one.
    if (plugged(n))
        unplug(n);
    Pad& pad = pads_[n];
    pad.axes.assign(axes, 0);
    pad.buttons.assign(buttons, false);
    // Held until the return, and the state is written before the FIFO appears, so whoever finds
    // the FIFO finds its state too.
    Locked lock(file(n, ".state"));
    write_state(n, lock.fd());
    std::string fifo = file(n, "");
    if (mkfifo(fifo.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make " + fifo);
    // Read and write: opens at once with no reader, and keeps the FIFO's
    // buffer while readers come and go.
    pad.fifo = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (pad.fifo < 0)
        throw std::runtime_error("cannot open " + fifo);
}

void FakePads::unplug(int n)
{
    check_pad(n);
    Pad& pad = pads_[n];
    if (pad.fifo < 0)
        return;
    std::string state = file(n, ".state");
    Locked lock(state);
    unlink(file(n, "").c_str());
    // The lock's descriptor outlives the file's name, so it can still be released on return.
    unlink(state.c_str());
    close(pad.fifo);
    pad = Pad();
}

bool FakePads::plugged(int n) const
{
    return n >= 0 && n < max_pads && pads_[n].fifo >= 0;
}

void FakePads::axis(int n, int a, short value)
{
    check_pad(n);
    // A pad that is not plugged in has no axes, so it is refused here as well.
    if (a < 0 || a >= static_cast<int>(pads_[n].axes.size()))
        throw std::out_of_range("no such axis on fake pad " + std::to_string(n));
    pads_[n].axes[a] = value;
    store(n, JS_EVENT_AXIS, a, value);
}

void FakePads::button(int n, int b, bool down)
{
    check_pad(n);
    if (b < 0 || b >= static_cast<int>(pads_[n].buttons.size()))
        throw std::out_of_range("no such button on fake pad " + std::to_string(n));
    pads_[n].buttons[b] = down;
    store(n, JS_EVENT_BUTTON, b, down ? 1 : 0);
}

// The counts, then every axis and button value: what the shim tells a new
// reader.
void FakePads::write_state(int n, int fd) const
{
    const Pad& pad = pads_[n];
    // Two axes with the first at 32767 and two buttons with the second down give "2 2", then "
    // 32767 0 0 1" on the next line.
    std::string text = std::to_string(pad.axes.size());
    text.append(" ").append(std::to_string(pad.buttons.size())).append("\n");
    for (short v : pad.axes)
        text.append(" ").append(std::to_string(v));
    for (bool b : pad.buttons)
        text += b ? " 1" : " 0";
    text += "\n";
    // Emptied first, or a shorter text would leave the end of the longer one behind it.
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write " + file(n, ".state"));
}

// The new state for later readers, then the event for the current ones.
void FakePads::store(int n, unsigned char type, int number, short value)
{
    // One lock spans the state and the event, so a new reader's INIT records cannot be queued
    // between the two.
    Locked lock(file(n, ".state"));
    write_state(n, lock.fd());
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Milliseconds, as in the kernel's records: 5 s and 250000000 ns give 5250.
    js_event event{static_cast<__u32>(t.tv_sec * 1000 + t.tv_nsec / 1000000), value, type,
                   static_cast<__u8>(number)};
    // The FIFO is non-blocking, so when nobody drains it this fails at once instead of hanging the
    // test.
    if (write(pads_[n].fifo, &event, sizeof event) != sizeof event)
        throw std::runtime_error("fake pad " + std::to_string(n) + ": its FIFO is full");
}

std::vector<std::string> FakePads::environment() const
{
    return {"LD_PRELOAD=" + with_shim_preloaded(), std::string(dir_variable) + "=" + dir_,
            "ASAN_OPTIONS=" + with_asan_option()};
}

std::string FakePads::shim()
{
    return FAKE_PADS_SHIM;
}

void FakePads::preload_into_self(char** argv)
{
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload && std::strstr(preload, FAKE_PADS_SHIM))
        return;
    // The mark is set just before the program runs itself again. Finding it with the shim still
    // not listed means another try would loop forever.
    if (std::getenv("FAKE_PADS_REEXEC")) {
        std::fprintf(stderr, "fake pads: the shim %s did not preload\n", FAKE_PADS_SHIM);
        std::exit(1);
    }
    setenv("LD_PRELOAD", with_shim_preloaded().c_str(), 1);
    setenv("ASAN_OPTIONS", with_asan_option().c_str(), 1);
    setenv("FAKE_PADS_REEXEC", "1", 1);
    // The loader reads LD_PRELOAD only at program start, hence the new run with the same
    // arguments. execv returns only when it fails.
    execv("/proc/self/exe", argv);
    std::perror("fake pads: cannot run this program again");
    std::exit(1);
}
