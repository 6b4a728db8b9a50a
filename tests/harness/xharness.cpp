/*
 * Runs a program under its own Xvfb server, feeds it input and reads back what it draws. Xvfb
 * forks the server and opens one X connection; Program forks the executable with DISPLAY pointing
 * there; Window::find searches the root window's children over that same connection, and the
 * Window it returns sends input through XTEST and reads pixels into a Picture. A Window keeps a
 * bare copy of the connection pointer, so it must not be used after its Xvfb is destroyed or
 * killed. PointerWarps works apart from the connection, through files shared with the preloaded
 * recorder. Waits are polling loops against steady_clock deadlines.
 */
#include "xharness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <zlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace xharness {

namespace {

using Clock = std::chrono::steady_clock;

// A window that vanishes while it is being read must not end the caller.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// Most significant byte first, the order PNG uses: 800 (0x320) becomes 00 00 03 20.
void put_u32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// A PNG chunk is length, type, data and CRC. The length counts the data alone but the CRC covers
// type and data, hence the joined body. type must have at least four characters, as exactly four
// are read.
void put_chunk(std::string& out, const char* type, const std::string& data)
{
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put_u32(out, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// Channel value of pixel p under mask, widened to 8 bits by repeating its bits.
std::uint8_t channel(unsigned long p, unsigned long mask)
{
    // A visual without this channel has mask 0, and the search for the lowest set bit below would
    // find none to stop at.
    if (mask == 0)
        return 0;
    // The mask is taken as one run of set bits, described by its position and length: 0xf800 gives
    // shift 11 and bits 5.
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1)
        ++bits;
    unsigned v = static_cast<unsigned>((p & mask) >> shift);
    // Wider channels keep their top eight bits: the 10-bit value 1023 becomes 1023 >> 2 = 255.
    if (bits >= 8)
        return static_cast<std::uint8_t>(v >> (bits - 8));
    // Copies are appended until at least 8 bits are filled, then the surplus low bits are dropped.
    // For the 5-bit value 22 (10110), two copies make 1011010110 = 726 in 10 bits, and 726 >> 2 =
    // 181. Repeating the bits, unlike a plain shift, takes full intensity 31 to 255 and not to
    // 248.
    unsigned out = 0;
    for (int filled = 0; filled < 8; filled += bits)
        out = (out << bits) | v;
    return static_cast<std::uint8_t>(out >> (((8 + bits - 1) / bits) * bits - 8));
}

} // namespace

std::string read_file(const std::string& path)
{
    // Nothing reports a failed open: the copy then inserts no characters and the result is "", the
    // same as for an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool polling(milliseconds timeout, const std::function<bool()>& yes)
{
    // The question comes before the clock, so a zero timeout still asks once, and an answer that
    // turned true during the last sleep is still seen. A call to yes is not interrupted, so a slow
    // one can overrun the timeout.
    const auto end = Clock::now() + timeout;
    while (true) {
        if (yes())
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(milliseconds(2));
    }
}


// ---- pictures ----

std::uint32_t Picture::at(int x, int y) const
{
    // The caller keeps x and y inside the picture; nothing is checked here. In an 800 wide
    // picture, (2, 1) starts at byte (800 + 2) * 3 = 2406. The cast of y makes the whole product
    // size_t rather than int.
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

void Picture::set(int x, int y, std::uint32_t v)
{
    std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = static_cast<std::uint8_t>(v >> 16);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v);
}

bool save_png(const Picture& picture, const std::string& path)
{
    // Each row: filter byte 0 (none), then the RGB bytes.
    std::string raw;
    // One byte more per row than the pixels need, for the filter byte: 800 by 600 takes 600 * 2401
    // bytes.
    raw.reserve(static_cast<std::size_t>(picture.height) * (picture.width * 3 + 1));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(&picture.rgb[static_cast<std::size_t>(y) *
                                                               picture.width * 3]),
                   static_cast<std::size_t>(picture.width) * 3);
    }
    // compress2 reads packed_size as the room available and overwrites it with the length used.
    // compressBound gives room for the worst case, and the resize below cuts off the unused tail,
    // which would otherwise end up in the IDAT chunk.
    uLongf packed_size = compressBound(raw.size());
    std::string packed(packed_size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                  reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 6) != Z_OK)
        return false;
    packed.resize(packed_size);

    std::string header;
    put_u32(header, static_cast<std::uint32_t>(picture.width));
    put_u32(header, static_cast<std::uint32_t>(picture.height));
    // The explicit length 5 is needed because the literal contains zero bytes, at which a plain
    // conversion to string would stop.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", "");
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A stream that failed to open ignores the write and stays failed, so this result covers the
    // open as well.
    return static_cast<bool>(file);
}

long count_differences(const Picture& a, const Picture& b,
                       const std::function<bool(int, int)>& counted)
{
    // With unequal sizes the larger area is returned and the filter is not consulted: 800x600
    // against 640x480 gives 480000.
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(std::max(a.width * a.height, b.width * b.height));
    long n = 0;
    // The filter is asked only about pixels that already differ. An empty function counts them
    // all.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && (!counted || counted(x, y)))
                ++n;
    return n;
}

long count_colour(const Picture& p, std::uint32_t colour, int x0, int y0, int x1, int y1)
{
    // The upper bounds are exclusive, and an empty or reversed range counts nothing. The colour is
    // compared whole with 0xRRGGBB, so a value with higher bits set matches no pixel.
    long n = 0;
    for (int y = std::max(0, y0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, p.width); ++x)
            n += p.at(x, y) == colour;
    return n;
}

Picture difference_picture(const Picture& actual, const Picture& expected)
{
    // The result has the size of expected. Where actual is smaller, the missing pixels come out
    // red; where it is larger, the excess is not shown.
    Picture out(expected.width, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const std::uint32_t e = expected.at(x, y);
            const bool same = x < actual.width && y < actual.height && actual.at(x, y) == e;
            if (same) {
                // Half the average of the channels plus 40, which lies between 40 (black) and 765
                // / 6 + 40 = 167 (white). It fits one byte, so multiplying by 0x010101 copies it
                // into the three channels without a carry: 40 becomes 0x282828.
                const std::uint32_t grey =
                    (((e >> 16) & 0xff) + ((e >> 8) & 0xff) + (e & 0xff)) / 6 + 40;
                out.set(x, y, grey * 0x010101);
            } else {
                out.set(x, y, 0xff0000);
            }
        }
    return out;
}

std::string default_program() { return std::string(XHARNESS_RUN_DIRECTORY) + "/barcos"; }
std::string run_directory() { return XHARNESS_RUN_DIRECTORY; }

// ---- files ----

TempDir::TempDir(const std::string& prefix)
{
    // An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so it needs a writable,
    // terminated copy of the pattern. Failure aborts, so a constructed TempDir does name a
    // directory that was created.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    path_ = buf.data();
}

TempDir::~TempDir()
{
    // The overload with an error code reports failure there instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void write_fake_xmessage(const std::string& dir)
{
    const std::string path = dir + "/xmessage";
    {
        // The inner block closes the script before it is made executable, so its text is complete
        // by then and no write descriptor remains here, with which Linux would refuse to run it.
        // The stream creates the file without execute permission, hence the chmod.
        std::ofstream s(path);
        s << "#!/bin/sh\n"
             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \""
          << dir << "/xmessage.log\"\n"
                    "exit 0\n";
    }
    chmod(path.c_str(), 0755);
}

// ---- the program's moves of the pointer ----

PointerWarps::PointerWarps(const std::string& dir)
    : record_(dir + "/warps"), hold_(dir + "/warps.hold")
{
}

// In the form ProgramOptions::env takes. Program sets these in the child only, so the test process
// itself is not preloaded, and an inherited LD_PRELOAD is replaced there.
std::vector<std::string> PointerWarps::env() const
{
    return {std::string("LD_PRELOAD=") + XHARNESS_WARP_RECORDER, "XHARNESS_WARP_RECORD=" + record_,
            "XHARNESS_WARP_HOLD=" + hold_};
}

std::vector<PointerWarps::Warp> PointerWarps::read() const
{
    // The whole record is parsed afresh on each call. The lines "0 begin ...", "0 made", "1 begin
    // ..." give two warps, the first made and the second still pending.
    std::vector<Warp> warps;
    std::istringstream text(read_file(record_));
    std::string line;
    // getline also returns a last line without its newline: one being written.
    while (std::getline(text, line) && !text.eof()) {
        std::istringstream words(line);
        std::size_t n = 0;
        std::string what;
        if (!(words >> n >> what))
            continue;
        if (what == "begin") {
            long long ns = 0;
            Warp w;
            // A begin line is taken only if its number equals the count so far. That keeps
            // warps[n] the call numbered n, which is how the later made or held line finds it.
            if (n != warps.size() || !(words >> ns >> w.window >> w.x >> w.y))
                continue;
            // The recorder stamps calls with CLOCK_MONOTONIC, which steady_clock also reads on
            // Linux, so these times can be compared with steady_clock::now() in the test.
            w.when = Clock::time_point(std::chrono::nanoseconds(ns));
            warps.push_back(w);
        } else if (n < warps.size()) {
            warps[n].outcome = what == "made" ? Warp::made : what == "held" ? Warp::held
                                                                             : warps[n].outcome;
        }
    }
    return warps;
}

std::optional<PointerWarps::Warp> PointerWarps::first(milliseconds timeout) const
{
    // Only call 0 matters here: while it is pending, later calls that are already settled do not
    // end the wait.
    std::optional<Warp> found;
    polling(timeout, [&] {
        const auto warps = read();
        if (!warps.empty() && warps.front().outcome != Warp::pending)
            found = warps.front();
        return found.has_value();
    });
    return found;
}

bool PointerWarps::hold(milliseconds timeout) const
{
    // The hold first, then the record: a call that looked before the hold
    // existed had already written its begin line.
    const int fd = open(hold_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    close(fd);
    // A record with no calls satisfies this at once. The hold file is left in place, so the hold
    // lasts until something else removes it.
    return polling(timeout, [this] {
        const auto warps = read();
        return std::none_of(warps.begin(), warps.end(),
                            [](const Warp& w) { return w.outcome == Warp::pending; });
    });
}

// ---- the X server ----

Xvfb::Xvfb(int depth, int width, int height, milliseconds timeout) : depth_(depth)
{
    // Each early return leaves connection_ null, so callers have to check ok() before using the
    // server.
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    // The write end is inherited across exec, as pipe() does not set close-on-exec. Through
    // -displayfd the server chooses a free display number itself and reports it there, so servers
    // running side by side do not clash.
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        // The server's chatter is not ours to show.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // _exit, not exit: the child must not run the test's exit handlers or flush its copied
        // stdio buffers.
        _exit(127);
    }
    // While this copy stayed open, a server that died early would not show as end of file, and the
    // loop below would wait out the whole timeout.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        // The deadline may pass between the loop's test and this line. A negative timeout makes
        // poll wait without limit, hence the minimum of 1 ms below.
        const int left = static_cast<int>(
            std::chrono::duration_cast<milliseconds>(end - Clock::now()).count());
        if (poll(&p, 1, std::max(left, 1)) <= 0)
            break;
        char c;
        if (read(fds[0], &c, 1) != 1)
            break;
        if (c == '\n')
            break;
        number.push_back(c);
    }
    close(fds[0]);
    // The child may still be running; pid_ is set, so the destructor kills and reaps it.
    if (number.empty())
        return;
    display_ = ":" + number;
    // This handler is process-wide and replaces the current one. Xlib's default would end the test
    // on an error such as a request for a destroyed window.
    XSetErrorHandler(ignore_x_errors);
    connection_ = XOpenDisplay(display_.c_str());
}

Xvfb::~Xvfb()
{
    // The connection is closed while the server still lives: Xlib ends the process when it finds
    // its connection broken.
    if (connection_)
        XCloseDisplay(connection_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void Xvfb::kill_now()
{
    // Clearing the pointer makes ok() false and keeps the destructor from closing the dead
    // connection. Setting pid_ to -1 below keeps it from signalling a process id that may by then
    // belong to another process.
    connection_ = nullptr;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

void Xvfb::move_pointer(int x, int y) const
{
    if (!connection_)
        return;
    XTestFakeMotionEvent(connection_, DefaultScreen(connection_), x, y, CurrentTime);
    // Waits for the server to process the motion, so the pointer has been moved when this returns.
    XSync(connection_, False);
}

// ---- the program ----

std::string ExitStatus::describe() const
{
    if (exited)
        return "exit status " + std::to_string(code);
    return std::string("signal ") + strsignal(signal);
}

Program::Program(const Xvfb& server, ProgramOptions options)
{
    // An own directory lives as long as this object, so copy out the texts that are needed after
    // it.
    if (options.output_dir.empty()) {
        own_output_.emplace("xharness-out");
        output_dir_ = own_output_->path();
    } else {
        output_dir_ = options.output_dir;
    }
    const std::string out = output_dir_ + "/stdout.txt";
    const std::string err = output_dir_ + "/stderr.txt";
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    if (!options.path_prefix.empty())
        path = options.path_prefix + ":" + path;

    // execv searches no PATH, so executable must be a path; path_prefix affects only what the
    // program itself looks up. A relative path is resolved after the change to workdir.
    std::vector<std::string> argv_s{options.executable};
    argv_s.insert(argv_s.end(), options.args.begin(), options.args.end());

    pid_ = fork();
    if (pid_ == 0) {
        // A successful setsid already makes the child leader of a new group, so setpgid is needed
        // only otherwise. Either way the group id equals the pid, which kill() relies on.
        if (!options.no_terminal || setsid() < 0)
            setpgid(0, 0);
        // Opened before the chdir, so a relative output_dir is resolved against the test's
        // directory and not workdir.
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        // A failed chdir shows up in wait() as exit status 126, and a failed execv as 127.
        if (!options.workdir.empty() && chdir(options.workdir.c_str()) != 0)
            _exit(126);
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("PATH", path.c_str(), 1);
        // The player's own configuration file stays out of the tests: the
        // program looks for one in its output directory, which has none,
        // unless the test's environment says otherwise.
        setenv("XDG_CONFIG_HOME", output_dir_.c_str(), 1);
        // So does the player's locale, which --modern's language follows:
        // English, unless the test's environment says otherwise.
        unsetenv("LC_ALL");
        // Both variables take precedence over LANG for messages, so setting LANG alone would not
        // be enough.
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C.UTF-8", 1);
        // Applied last, so a test can override every variable set above. The split is at the first
        // '=': "A=b=c" sets A to "b=c", "A=" sets it empty, and an entry without '=' is skipped.
        for (const std::string& kv : options.env) {
            const auto eq = kv.find('=');
            if (eq != std::string::npos)
                setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
        }
        // The pointers refer into argv_s, which must stay unchanged until execv. The closing null
        // ends the list.
        std::vector<char*> argv;
        for (std::string& a : argv_s)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

// The body runs before the members are destroyed, so the program is killed before its own output
// directory is removed.
Program::~Program() { kill(); }

// Not a pure query: if the program has ended, this reaps it and stores the status.
bool Program::running() { return !wait(milliseconds(0)).has_value(); }

std::optional<ExitStatus> Program::wait(milliseconds timeout)
{
    // A child can be reaped only once, so the stored status answers all later calls.
    if (status_ || pid_ <= 0)
        return status_;
    const auto end = Clock::now() + timeout;
    while (true) {
        int st = 0;
        const pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            ExitStatus s;
            s.exited = WIFEXITED(st);
            s.code = s.exited ? WEXITSTATUS(st) : 0;
            s.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
            status_ = s;
            return status_;
        }
        // Nothing is also returned when waitpid itself fails, not only when the time is up.
        if (r < 0 || Clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

void Program::kill()
{
    // Once the status is known the pid has been reaped and may be reused, so no signal is sent.
    // The group kill also reaches children the program left in its group; the second kill covers a
    // child that has not yet set up its group.
    if (pid_ > 0 && !status_) {
        // SIGKILL: a program whose display is gone can hang on SIGTERM.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        wait(milliseconds(5000));
    }
}

void Program::send_signal(int sig)
{
    if (pid_ > 0 && !status_)
        ::kill(pid_, sig);
}

std::string Program::stderr_text() const { return read_file(output_dir_ + "/stderr.txt"); }
std::string Program::stdout_text() const { return read_file(output_dir_ + "/stdout.txt"); }

// ---- the window ----

std::optional<Window> Window::find(const Xvfb& server, int width, int height,
                                   milliseconds timeout)
{
    Display* d = server.connection();
    if (!d)
        return std::nullopt;
    const auto end = Clock::now() + timeout;
    // Runs at least once, even with a zero timeout. XQueryTree lists only direct children of the
    // root, bottom of the stack first, so of several windows of this size the lowest wins.
    do {
        ::Window root_ret, parent;
        ::Window* children = nullptr;
        unsigned n = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n)) {
            for (unsigned i = 0; i < n; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                    a.width == width && a.height == height) {
                    // The id is copied out first, since XFree releases the array that holds it.
                    const unsigned long id = children[i];
                    XFree(children);
                    return Window(d, id, width, height);
                }
            }
            if (children)
                XFree(children);
        }
        std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < end);
    return std::nullopt;
}

// After this the server has handled the requests sent so far; the program may not yet have read
// the resulting events. False keeps events queued on this connection.
void Window::sync() const { XSync(dpy_, False); }

void Window::move_pointer(int x, int y)
{
    int rx = 0, ry = 0;
    ::Window child;
    // XTEST moves the pointer in root coordinates. With the window's origin at (100, 50), the
    // point (10, 20) becomes (110, 70).
    XTranslateCoordinates(dpy_, id_, DefaultRootWindow(dpy_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), rx, ry, CurrentTime);
    sync();
}

void Window::focus(int x, int y) { move_pointer(x, y); }

std::optional<Window::Point> Window::pointer() const
{
    ::Window root, child;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(dpy_, id_, &root, &child, &rx, &ry, &wx, &wy, &mask))
        return std::nullopt;
    return Point{wx, wy};
}

bool Window::wait_pointer_moved(Point from, milliseconds timeout) const
{
    return polling(timeout, [&] {
        const auto now = pointer();
        // A failed query does not count as movement.
        return now && *now != from;
    });
}

// XTEST presses at the pointer's current place, whichever window is there, so move the pointer
// onto this window first.
void Window::button_down(int button)
{
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
    sync();
}

void Window::button_up(int button)
{
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
    sync();
}

void Window::click(int x, int y, int button, milliseconds hold)
{
    move_pointer(x, y);
    // Let the program see the pointer at its new place before the press.
    std::this_thread::sleep_for(milliseconds(30));
    button_down(button);
    std::this_thread::sleep_for(hold);
    button_up(button);
}

// Sent with an empty event mask, which X delivers to the client that created the window whatever
// events it has selected.
void Window::send_delete_window()
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = id_;
    e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, id_, False, NoEventMask, &e);
    sync();
}

// The keysym only selects a physical key and adds no modifiers: XK_W presses the same key as XK_w,
// so Shift has to be held as well, as with hold_keys. The press goes to whichever window has the
// focus, so call focus() first.
void Window::key_down(unsigned long keysym)
{
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, keysym), True, CurrentTime);
    sync();
}

void Window::key_up(unsigned long keysym)
{
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, keysym), False, CurrentTime);
    sync();
}

void Window::hold_key(unsigned long keysym, milliseconds hold) { hold_keys({keysym}, hold); }

void Window::hold_keys(std::initializer_list<unsigned long> keysyms, milliseconds hold)
{
    for (unsigned long k : keysyms)
        key_down(k);
    // The time runs from the last press, so earlier keys are down slightly longer.
    std::this_thread::sleep_for(hold);
    for (auto k = std::rbegin(keysyms); k != std::rend(keysyms); ++k)
        key_up(*k);
}

Picture Window::grab() const
{
    XImage* img = XGetImage(dpy_, id_, 0, 0, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    // Besides a destroyed window, XGetImage refuses one that is unmapped or lies partly off the
    // screen; these too give an empty picture.
    if (!img)
        return {};
    XWindowAttributes a;
    XGetWindowAttributes(dpy_, id_, &a);
    Picture out(width_, height_);
    const Visual* v = a.visual;
    // The visual's masks locate the channels. With masks 0xf800, 0x07e0 and 0x001f, pixel 0xf800
    // becomes 0xff0000.
    if (v->c_class == TrueColor || v->c_class == DirectColor) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                out.set(x, y,
                        (std::uint32_t{channel(p, v->red_mask)} << 16) |
                            (std::uint32_t{channel(p, v->green_mask)} << 8) |
                            channel(p, v->blue_mask));
            }
    } else {
        // Indexed colours: look every entry up in the window's colour map.
        const int entries = v->map_entries;
        // The whole table is fetched in one request, so that converting the pixels needs no
        // further round trips.
        std::vector<XColor> colours(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i)
            colours[static_cast<std::size_t>(i)].pixel = static_cast<unsigned long>(i);
        XQueryColors(dpy_, a.colormap, colours.data(), entries);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                // A pixel value beyond the table falls back to entry 0 instead of indexing past
                // its end.
                const XColor& c = colours[p < static_cast<unsigned long>(entries) ? p : 0];
                // XColor channels have 16 bits; the upper byte is kept, so 0xffff becomes 0xff.
                out.set(x, y,
                        (std::uint32_t{static_cast<std::uint8_t>(c.red >> 8)} << 16) |
                            (std::uint32_t{static_cast<std::uint8_t>(c.green >> 8)} << 8) |
                            static_cast<std::uint8_t>(c.blue >> 8));
            }
    }
    XDestroyImage(img);
    return out;
}

bool Window::wait_for(const std::function<bool(const Picture&)>& holds, milliseconds timeout,
                      Picture* last) const
{
    const auto end = Clock::now() + timeout;
    while (true) {
        Picture p = grab();
        // An empty picture is not passed to the predicate, which may therefore index pixels. This
        // has to be evaluated before p is moved into *last below.
        const bool ok = !p.empty() && holds(p);
        if (last)
            *last = std::move(p);
        if (ok)
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

std::optional<ExitStatus> press_until_exit(Window& window, Program& program,
                                           unsigned long keysym, int tries, milliseconds wait)
{
    // With the default arguments this gives up after about 40 * (100 + 250) ms = 14 s. The key is
    // released before each wait, so every try is a fresh press.
    std::optional<ExitStatus> status;
    for (int i = 0; i < tries && !status; ++i) {
        window.hold_key(keysym, milliseconds(100));
        status = program.wait(wait);
    }
    return status;
}

} // namespace xharness
