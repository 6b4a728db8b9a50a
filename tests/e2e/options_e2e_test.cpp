// The player's options and the signals, on the real program: the close
// button, one Escape per screen, the pace, --help and usage errors without a
// display, and a clean end by SIGINT, SIGTERM and SIGHUP.
#include "pace.h"
#include "session.h"

#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// The screens a request to leave is tried from.
struct Screen {
    const char* name;
    testing::AssertionResult (*reach)(Session&);
};
const Screen screens[] = {
    {"menu", [](Session& s) { return s.on_menu(); }},
    {"credits", [](Session& s) {
         auto r = s.on_menu();
         return r ? s.open_credits() : r;
     }},
    {"game", [](Session& s) { return s.in_game(); }},
};

std::string screen_name(const testing::TestParamInfo<int>& i) { return screens[i.param].name; }

class CloseButton : public testing::TestWithParam<int> {};

TEST_P(CloseButton, EndsTheProgramWithStatusZero)
{
    Session s(24, {"--close-button"});
    ASSERT_TRUE(screens[GetParam()].reach(s));
    s.window().send_delete_window();
    EXPECT_TRUE(s.exits_with(0));
}

INSTANTIATE_TEST_SUITE_P(Options, CloseButton, testing::Range(0, 3), screen_name);

TEST(CloseButton, DoesNothingWithoutTheOption)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    s.window().send_delete_window();
    EXPECT_FALSE(s.program().wait(1s)) << "the program ended";
    EXPECT_TRUE(s.shows(s.scene().menu(1), "menu option 1 after the close button"));
    EXPECT_TRUE(s.exits_with(0, appear, s.pressing(XK_Escape)));
}

// The program ends by the signal itself, as the shell reports it (128 + N),
// after a teardown that neither the library's handler nor a fault cut short.
class Signal : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Signal, EndsTheProgramByThatSignalWithNoCrash)
{
    const auto [sig, screen] = GetParam();
    Session s;
    ASSERT_TRUE(screens[screen].reach(s));
    s.program().send_signal(sig);
    const auto status = s.program().wait(appear);
    ASSERT_TRUE(status) << "still running after the signal";
    const std::string err = s.program().stderr_text();
    EXPECT_FALSE(status->exited) << status->describe() << "\n" << err;
    EXPECT_EQ(status->signal, sig) << status->describe() << "\n" << err;
    for (const char* fault : {"Shutting down Allegro", "Sanitizer", "runtime error"})
        EXPECT_EQ(err.find(fault), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Options, Signal,
                         testing::Combine(testing::Values(SIGINT, SIGTERM, SIGHUP),
                                          testing::Values(0, 2)),
                         [](const auto& i) {
                             return std::string(sigabbrev_np(std::get<0>(i.param))) + "_" +
                                    screens[std::get<1>(i.param)].name;
                         });

// A long Escape leaves the game only; the next press leaves the menu.
TEST(EscapeOnce, ALongEscapeInTheGameLeavesTheMenuOnScreen)
{
    Session s(24, {"--escape-once"});
    ASSERT_TRUE(s.in_game());
    ASSERT_TRUE(s.shows(s.scene().menu(1), "menu option 1 after a 300 ms Escape", appear,
                        [&] { s.window().hold_key(XK_Escape, 300ms); }));
    EXPECT_TRUE(s.stays(s.scene().menu(1), "menu option 1 after a 300 ms Escape"));
    EXPECT_FALSE(s.program().wait(0ms)) << "the program ended";
    EXPECT_TRUE(s.exits_with(0, appear, s.pressing(XK_Escape)));
}

// An upper bound only, so that a busy machine cannot fail it: at 20 passes
// a second the sea, one pixel a pass at most, moves no more than 20 pixels
// in a second, where the unpaced game moves it hundreds.
TEST(Pace, AtTwentyPassesASecondTheSeaMovesAtMostTwentyPixelsASecond)
{
    Session s(24, {"--fps", "20"});
    ASSERT_TRUE(s.in_game());
    expect_sea_paced(s, 20, 1s, 3);
}

// The program run with no display at all: what it prints and its status.
struct Plain {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Plain run_without_display(const std::vector<std::string>& args)
{
    xharness::TempDir dir("barcos-plain");
    const std::string out = dir.path() + "/out", err = dir.path() + "/err";
    const std::string program = xharness::default_program();
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("DISPLAY");
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Plain r;
    int st = 0;
    if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st))
        r.status = WEXITSTATUS(st);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay)
{
    const Plain help = run_without_display({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("Usage: barcos", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    const Plain version = run_without_display({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_TRUE(std::regex_match(version.out, std::regex("barcos [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

// Status 2 and one line naming the argument, with the library never started:
// it would say that it found no display and end with 255.
TEST(CommandLine, UsageErrorsNeedNoDisplay)
{
    const std::vector<std::vector<std::string>> lines = {
        {"--fps", "0"}, {"--fps", "abc"}, {"--fps", "12x"}, {"--fps", "1001"},
        {"--fps"},      {"--bogus"},      {"--close-button", "extra"},
    };
    for (const auto& line : lines) {
        const std::string named = line.size() == 1 ? line[0] : line.back();
        SCOPED_TRACE(named);
        const Plain r = run_without_display(line);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("'" + named + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

} // namespace
} // namespace e2e
