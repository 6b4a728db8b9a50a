// The real program against missing, broken and hostile pictures in each of
// its five slots, against pictures smaller than the design asks, and with no
// display at all. Each run gets its own X server and run directory.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bmp_fixture.h"
#include "temp_dir.h"
#include "xharness.h"

using namespace fixture;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

const char* const slots[] = {"mar.bmp", "Objeto1b.bmp", "Objeto2b.bmp", "Menuraiz.bmp",
                             "Menucreditos.bmp"};

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A run directory: the program's good pictures, then whatever a case changes.
struct RunDir {
    TempDir dir;
    fs::path images = dir.path() / "Arquivos" / "Imagens";
    fs::path bin = dir.path() / "bin";

    RunDir()
    {
        fs::create_directories(images);
        fs::create_directories(bin);
        for (const char* s : slots)
            fs::copy_file(fs::path(xharness::run_directory()) / "Arquivos" / "Imagens" / s,
                          images / s);
        xharness::write_fake_xmessage(bin.string());
    }
    void replace(const char* slot, const Bytes& bytes) const
    {
        fs::remove(images / slot);
        dir.write(("Arquivos/Imagens/" + std::string(slot)), bytes);
    }
    std::string xmessage_log() const { return slurp(bin / "xmessage.log"); }
};

struct Outcome {
    std::optional<xharness::ExitStatus> status;
    std::string err;
    std::string xmessage;
};

// The box breaks its text into lines of at most 60 columns, at spaces or
// inside a longer word: compared with spaces and line ends taken out.
std::string squeezed(std::string t)
{
    std::erase_if(t, [](char c) { return c == ' ' || c == '\n'; });
    return t;
}

testing::AssertionResult box_shows(const std::string& log, const std::string& message)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 60)
            return testing::AssertionFailure() << "a line of the box is wider than 60: " << line;
    if (squeezed(log).find(squeezed(message)) == std::string::npos)
        return testing::AssertionFailure() << "the box does not show the message: " << log;
    return testing::AssertionSuccess();
}

Outcome run_until_exit(const RunDir& run)
{
    xharness::Xvfb server;
    EXPECT_TRUE(server.ok());
    xharness::ProgramOptions options;
    options.workdir = run.dir.path().string();
    options.path_prefix = run.bin.string();
    // As from a desktop: the box is shown only with no terminal at all.
    options.no_terminal = true;
    xharness::Program game(server, options);
    Outcome o;
    o.status = game.wait(milliseconds(30000));
    o.err = game.stderr_text();
    o.xmessage = run.xmessage_log();
    return o;
}

Bytes bmp24(int w, int h)
{
    BmpLayout s;
    s.width = w;
    s.height = h;
    return build(s);
}

struct Hostile {
    const char* name;
    Bytes bytes; // empty: the file is missing
    const char* reason; // the whole reason, as the player reads it
};

std::vector<Hostile> hostile()
{
    Bytes huge = bmp24(4, 4);
    poke32(huge, INFO_WIDTH, 65536);
    poke32(huge, INFO_HEIGHT, 65536);
    BmpLayout overrun;
    overrun.bpp = 8;
    overrun.compression = RLE8;
    overrun.pixels = {255, 9, 255, 9, 0, 1};
    const Bytes whole = bmp24(64, 64);
    return {
        {"missing", {}, "cannot be opened (No such file or directory)"},
        {"text", text("GIF89a, honestly\n"), "not a BMP file (no BM signature)"},
        {"rle_overrun", build(overrun), "RLE run goes past the end of a row"},
        {"huge", huge, "picture has more than 16777216 pixels"},
        {"truncated", truncated(whole, whole.size() / 2),
         "pixel data shorter than the header promises"},
    };
}

class BadSlot : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(BadSlot, StopsWithStatusOneAndNamesTheFile)
{
    const char* slot = slots[std::get<0>(GetParam())];
    const Hostile h = hostile()[std::get<1>(GetParam())];
    RunDir run;
    if (h.bytes.empty())
        fs::remove(run.images / slot);
    else
        run.replace(slot, h.bytes);

    const Outcome o = run_until_exit(run);
    ASSERT_TRUE(o.status) << "still running after 30 s";
    EXPECT_TRUE(o.status->exited) << o.status->describe();
    EXPECT_EQ(o.status->code, 1) << o.status->describe() << "\n" << o.err;

    std::string message = std::string("Arquivos//Imagens//") + slot + ": " + h.reason;
    // A missing picture also says where it was looked for and how to start.
    if (h.bytes.empty())
        message += " in the working directory " + run.dir.path().string() +
                   "; start the game from its build directory, or with the installed command "
                   "barcos";
    EXPECT_NE(o.err.find("barcos: " + message + "\n"), std::string::npos) << o.err;
    EXPECT_TRUE(box_shows(o.xmessage, message));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, BadSlot, testing::Combine(testing::Range(0, 5), testing::Range(0, 5)),
    [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string slot = slots[std::get<0>(info.param)];
        slot.resize(slot.size() - 4);
        return slot + "_" + hostile()[std::get<1>(info.param)].name;
    });

// What is no plain file is refused at once: a FIFO that nobody writes would
// hold the start up for ever, a device could feed it without end.
TEST(BadSlot, ADirectoryFifoOrDeviceInPlaceOfAPicture)
{
    for (const char* kind : {"directory", "fifo", "device"}) {
        RunDir run;
        const fs::path at = run.images / "Menuraiz.bmp";
        fs::remove(at);
        if (std::string(kind) == "directory")
            fs::create_directory(at);
        else if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", at);
        const Outcome o = run_until_exit(run);
        ASSERT_TRUE(o.status && o.status->exited) << kind;
        EXPECT_EQ(o.status->code, 1) << kind;
        EXPECT_NE(o.err.find("Arquivos//Imagens//Menuraiz.bmp: is not a regular file"), std::string::npos)
            << kind << ": " << o.err;
    }
}

// Every frame must lie inside a boat sheet: one column or one row short is
// refused, for either player's sheet.
TEST(SmallSheet, IsRefusedWithTheSizeItNeeds)
{
    struct Size {
        int w, h;
    };
    for (const char* slot : {"Objeto1b.bmp", "Objeto2b.bmp"})
        for (Size s : {Size{702, 359}, Size{703, 358}}) {
            SCOPED_TRACE(std::string(slot) + " " + std::to_string(s.w) + " x " +
                         std::to_string(s.h));
            RunDir run;
            run.replace(slot, bmp24(s.w, s.h));
            const Outcome o = run_until_exit(run);
            ASSERT_TRUE(o.status && o.status->exited);
            EXPECT_EQ(o.status->code, 1);
            const std::string message = std::string("Arquivos//Imagens//") + slot +
                                        ": the picture is " + std::to_string(s.w) + " x " +
                                        std::to_string(s.h) +
                                        " pixels, it must be at least 703 x 359";
            EXPECT_NE(o.err.find(message), std::string::npos) << o.err;
            EXPECT_TRUE(box_shows(o.xmessage, message));
        }
}

// Backgrounds smaller than the screen are clipped, not refused, and a sheet
// of exactly 703 x 359 is enough: the program reaches its root menu and
// leaves it on Escape.
TEST(SmallPictures, AreAccepted)
{
    RunDir run;
    run.replace("mar.bmp", bmp24(800, 600));
    run.replace("Menuraiz.bmp", bmp24(400, 300));
    run.replace("Menucreditos.bmp", bmp24(1, 1));
    run.replace("Objeto1b.bmp", bmp24(703, 359));
    run.replace("Objeto2b.bmp", bmp24(703, 359));

    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());
    xharness::ProgramOptions options;
    options.workdir = run.dir.path().string();
    options.path_prefix = run.bin.string();
    xharness::Program game(server, options);
    auto window = xharness::Window::find(server);
    ASSERT_TRUE(window) << game.stderr_text();
    window->focus();
    std::optional<xharness::ExitStatus> status;
    for (int i = 0; i < 50 && !status; ++i) {
        window->hold_key(XK_Escape);
        status = game.wait(milliseconds(200));
    }
    ASSERT_TRUE(status) << "Escape did not end the program";
    EXPECT_TRUE(status->exited) << status->describe();
    EXPECT_EQ(status->code, 0) << game.stderr_text();
    EXPECT_EQ(run.xmessage_log(), "");
}

// Runs the program with a display variable of our choosing (or none), away
// from the harness, which always provides a server.
struct Plain {
    int status = -1;
    std::string err;
};

Plain run_without_server(const RunDir& run, const char* display)
{
    const fs::path err = run.dir.path() / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (display)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        const std::string path = run.bin.string() + ":" + std::getenv("PATH");
        setenv("PATH", path.c_str(), 1);
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        if (chdir(run.dir.path().c_str()) != 0)
            _exit(126);
        const std::string program = xharness::default_program();
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Plain p;
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, &p.status, WNOHANG) == pid) {
            p.err = slurp(err);
            return p;
        }
        std::this_thread::sleep_for(milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &p.status, 0);
    p.err = slurp(err) + "\n(killed after 30 s)";
    return p;
}

void expect_library_failure(const Plain& p)
{
    ASSERT_FALSE(WIFSIGNALED(p.status)) << "signal " << WTERMSIG(p.status) << "\n" << p.err;
    ASSERT_TRUE(WIFEXITED(p.status)) << p.err;
    EXPECT_EQ(WEXITSTATUS(p.status), 255) << p.err;
    EXPECT_NE(p.err.find("barcos: the graphics library could not start: "), std::string::npos)
        << p.err;
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
}

TEST(NoDisplay, EndsWithStatus255AndSaysWhy)
{
    RunDir run;
    const Plain p = run_without_server(run, nullptr);
    expect_library_failure(p);
    EXPECT_EQ(run.xmessage_log(), "");
}

// A display with no server behind it. The number is reserved the way X
// servers reserve theirs: a lock file naming a live process (this test), so
// that no Xvfb started meanwhile by a parallel test takes it; and there is
// no socket to connect to.
class DeadDisplay {
public:
    DeadDisplay()
    {
        for (int n = 3000; n < 4000 && lock_.empty(); ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket))
                continue;
            const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (fd < 0)
                continue;
            // The format of the X servers' own lock files: the pid in 10 columns.
            char pid[16];
            std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
            const bool written = write(fd, pid, 11) == 11;
            close(fd);
            if (!written) {
                unlink(lock.c_str());
                continue;
            }
            lock_ = lock;
            display_ = std::string(":") + std::to_string(n);
        }
    }
    ~DeadDisplay()
    {
        if (!lock_.empty())
            unlink(lock_.c_str());
    }
    const std::string& display() const { return display_; }

private:
    std::string lock_;
    std::string display_;
};

TEST(NoDisplay, ServerGoneEndsWithStatus255)
{
    const DeadDisplay dead;
    ASSERT_FALSE(dead.display().empty()) << "no free display number to reserve";
    RunDir run;
    expect_library_failure(run_without_server(run, dead.display().c_str()));
}

} // namespace
