// Drives a real program in a private X server: starts Xvfb, starts the
// program, finds its window, presses keys and moves and clicks the pointer
// through XTEST, and reads the window's pixels. Independent of any test
// framework, so that tests, benchmarks and screenshot tools can share it.
#ifndef TESTS_HARNESS_XHARNESS_H
#define TESTS_HARNESS_XHARNESS_H

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace xharness {

// A file's bytes, "" when it cannot be read.
std::string read_file(const std::string& path);
// Asks every 2 ms until the answer is yes (true) or the timeout has passed
// (false); asks at least once.
bool polling(std::chrono::milliseconds timeout, const std::function<bool()>& yes);

using std::chrono::milliseconds;

// An RGB picture, 8 bits a channel, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}
    bool empty() const { return width == 0 || height == 0; }
    // 0xRRGGBB.
    std::uint32_t at(int x, int y) const;
    void set(int x, int y, std::uint32_t rgb_value);
    bool operator==(const Picture&) const = default;
};

// Writes an 8-bit RGB PNG. Returns false if the file cannot be written.
bool save_png(const Picture& picture, const std::string& path);

// Pixels that differ between two pictures of the same size; all of them if
// the sizes differ. An optional filter limits the count to chosen pixels.
long count_differences(const Picture& a, const Picture& b,
                       const std::function<bool(int x, int y)>& counted = {});

// Pixels of exactly that colour in columns x0 to x1 - 1 and rows y0 to
// y1 - 1 (clipped to the picture).
long count_colour(const Picture& p, std::uint32_t colour, int x0, int y0, int x1, int y1);

// The expected picture dimmed to grey, with every differing pixel in red.
Picture difference_picture(const Picture& actual, const Picture& expected);

// The built game and its run directory (the build tree).
std::string default_program();
std::string run_directory();

// A fresh directory under $TMPDIR (or /tmp), removed with its contents.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "xharness");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes an executable "xmessage" into dir that appends its arguments, one
// a line, to dir + "/xmessage.log" and exits at once. Put dir first on the
// program's PATH so that the library's message box does not block.
void write_fake_xmessage(const std::string& dir);

// The moves of the X pointer that a program makes, as a preloaded
// XWarpPointer records them (warp_recorder.cpp) into files of a directory:
// a test learns of each call at once, whether or not the pointer moves,
// and can have every later call recorded but not made.
class PointerWarps {
public:
    explicit PointerWarps(const std::string& dir);

    // What the program's environment needs for the record (LD_PRELOAD
    // among it). A program built with AddressSanitizer also needs
    // verify_asan_link_order=0 in ASAN_OPTIONS.
    std::vector<std::string> env() const;

    struct Warp {
        enum Outcome { pending, made, held };
        std::chrono::steady_clock::time_point when;
        unsigned long window = 0;  // the destination window
        int x = 0, y = 0;          // the destination, in its coordinates
        Outcome outcome = pending; // made: the server has handled it
    };
    // Every call so far, in the order made.
    std::vector<Warp> read() const;
    // Polls until the first call is no longer pending; nothing if none
    // came within the timeout.
    std::optional<Warp> first(milliseconds timeout) const;
    // From now on the program's calls are recorded as held and not made.
    // Returns once no call begun before is pending, so that none of the
    // program's can move the pointer after it; false if one still is after
    // the timeout.
    bool hold(milliseconds timeout) const;

private:
    std::string record_;
    std::string hold_;
};

// A private X server on a free display, killed with SIGKILL when destroyed.
class Xvfb {
public:
    explicit Xvfb(int depth = 24, int width = 1024, int height = 768,
                  milliseconds timeout = milliseconds(10000));
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool ok() const { return connection_ != nullptr; }
    pid_t pid() const { return pid_; }  // the server's process, for its CPU time
    const std::string& display() const { return display_; } // ":N"
    Display* connection() const { return connection_; }
    int depth() const { return depth_; }
    // Moves the pointer to (x, y) of the root window, for example off every
    // window before a program starts.
    void move_pointer(int x, int y) const;
    // Kills the server now, as a logout does; the test's own connection is
    // left unused from then on (closing it would end the test's process).
    void kill_now();

private:
    pid_t pid_ = -1;
    int depth_;
    std::string display_;
    Display* connection_ = nullptr;
};

// How a program ended: exited with code (0..255, so exit(-1) reads 255) or
// was killed by signal.
struct ExitStatus {
    bool exited = false;
    int code = 0;
    int signal = 0;
    std::string describe() const;
};

struct ProgramOptions {
    std::string executable = default_program();
    std::vector<std::string> args;
    std::string workdir = run_directory();
    std::vector<std::string> env;  // "NAME=value", added to the environment
    std::string path_prefix;       // put in front of PATH when not empty
    std::string output_dir;        // stdout.txt / stderr.txt go here; a temp dir if empty
    bool no_terminal = false;      // in a session of its own, with no controlling
                                   // terminal, as a desktop launcher starts it
};

// A program started on the server's display, in its own process group.
// Killed with SIGKILL when destroyed if it is still running.
class Program {
public:
    Program(const Xvfb& server, ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The status once it has ended, or nothing if it is still running
    // after timeout.
    std::optional<ExitStatus> wait(milliseconds timeout);
    void kill();
    // Sends sig to the program itself (not its process group).
    void send_signal(int sig);
    std::string stderr_text() const;
    std::string stdout_text() const;

private:
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    std::optional<TempDir> own_output_;
    std::string output_dir_;
};

// A top-level window of the server, and the input sent to it.
class Window {
public:
    // The first viewable top-level window of the given size, polled for.
    static std::optional<Window> find(const Xvfb& server, int width = 800, int height = 600,
                                      milliseconds timeout = milliseconds(20000));

    // Moves the pointer onto the window (with no window manager, the
    // keyboard focus follows the pointer). Parks it at (x, y) inside.
    void focus(int x = 799, int y = 599);
    void move_pointer(int x, int y);  // window coordinates
    // Where the X pointer is, in window coordinates; nothing if it is on
    // another screen or the window is gone.
    struct Point {
        int x, y;
        bool operator==(const Point&) const = default;
    };
    std::optional<Point> pointer() const;
    // Polls until the pointer is somewhere other than at `from`; true if
    // it moved within the timeout.
    bool wait_pointer_moved(Point from, milliseconds timeout) const;
    void button_down(int button = 1);
    void button_up(int button = 1);
    void click(int x, int y, int button = 1, milliseconds hold = milliseconds(120));
    // Keys by X keysym (XK_Return, XK_Down, XK_w, ...).
    void key_down(unsigned long keysym);
    void key_up(unsigned long keysym);
    void hold_key(unsigned long keysym, milliseconds hold = milliseconds(120));
    // Pressed in the order given and released in the reverse order, so that
    // the first key is down whenever any other is.
    void hold_keys(std::initializer_list<unsigned long> keysyms,
                   milliseconds hold = milliseconds(120));

    // Asks the window to close the way a window manager does: a
    // WM_DELETE_WINDOW client message, sent whether or not the window
    // lists that protocol.
    void send_delete_window();
    // The X window id.
    unsigned long id() const { return id_; }

    // The window's pixels as RGB; empty if the window is gone.
    Picture grab() const;
    // Grabs until the predicate holds or the timeout passes. The last
    // picture grabbed is left in *last when given.
    bool wait_for(const std::function<bool(const Picture&)>& holds, milliseconds timeout,
                  Picture* last = nullptr) const;

private:
    Window(Display* d, unsigned long id, int w, int h) : dpy_(d), id_(id), width_(w), height_(h) {}
    void sync() const;
    Display* dpy_;
    unsigned long id_;
    int width_;
    int height_;
};

// Holds keysym on the window, again and again, until the program ends (at
// most `tries` times, `wait` apart): its status, or nothing if it runs on.
// For a key whose press the program may miss while it starts.
std::optional<ExitStatus> press_until_exit(Window& window, Program& program,
                                           unsigned long keysym, int tries = 40,
                                           milliseconds wait = milliseconds(250));

} // namespace xharness

#endif
