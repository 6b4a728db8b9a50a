// Two real programs, each on its own X server, playing over 127.0.0.1
// through the test relay: scripted players on both, Escape on the host; a
// wrong code, a third machine and a peer killed mid-game.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "net/relay.h"
#include "xharness.h"

namespace {

using namespace std::chrono_literals;
using namespace xharness;

// A UDP port that was free a moment ago.
std::uint16_t free_port()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    close(fd);
    return ntohs(a.sin_port);
}

std::string read_file(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// One machine: its X server, its program and where its output goes.
struct Machine {
    Xvfb server;
    TempDir out{"net-e2e"};
    std::optional<Program> program;

    void start(std::vector<std::string> args)
    {
        ASSERT_TRUE(server.ok());
        server.move_pointer(1023, 767);
        args.insert(args.begin(), "--no-config");
        ProgramOptions o;
        o.args = args;
        o.output_dir = out.path();
        program.emplace(server, o);
    }
    std::string stdout_text() const { return read_file(out.path() + "/stdout.txt"); }
    std::string stderr_text() const { return read_file(out.path() + "/stderr.txt"); }
    std::optional<Window> window() { return Window::find(server); }
};

// The host's code, from its line on stdout.
std::string code_of(const Machine& host)
{
    const std::regex line(R"(host: port \d+, code (\d{6}))");
    for (int i = 0; i < 200; ++i) {
        std::smatch m;
        const std::string text = host.stdout_text();
        if (std::regex_search(text, m, line))
            return m[1];
        std::this_thread::sleep_for(50ms);
    }
    return "";
}

std::string end_line(const std::string& out)
{
    std::smatch m;
    const std::regex line(R"(net game: ended at pass \d+, boat 1 at -?\d+,-?\d+, boat 2 at -?\d+,-?\d+, state [0-9a-f]{16})");
    return std::regex_search(out, m, line) ? m[0].str() : "";
}

TEST(NetE2E, TwoProgramsEndInTheSameStateThroughDelayJitterAndLoss)
{
    const std::uint16_t port = free_port();
    Machine host, join;
    const std::string host_rec = host.out.path() + "/host.rec", join_rec = join.out.path() + "/join.rec";
    host.start({"--host", "127.0.0.1", "--port", std::to_string(port), "--record", host_rec});
    const std::string code = code_of(host);
    ASSERT_FALSE(code.empty()) << host.stderr_text();
    Relay relay({port, 0, 50, 10, 0.05, 7});
    join.start({"--join", "127.0.0.1:" + std::to_string(relay.port()), "--code", code, "--record", join_rec});

    std::optional<Window> hw = host.window(), jw = join.window();
    ASSERT_TRUE(hw && jw);
    hw->focus();
    jw->focus();
    // Random bytes at the host's own port all along.
    std::atomic<bool> over{false};
    std::thread stranger([&] {
        std::mt19937 random(9);
        while (!over) {
            send_random_datagrams(port, 1, random);
            std::this_thread::sleep_for(3ms);
        }
    });
    // Both players steer, each with a set of keys of their own machine.
    const struct {
        unsigned long host_key, join_key;
        std::chrono::milliseconds hold;
    } script[] = {
        {XK_Right, XK_a, 1500ms}, {XK_Down, XK_Up, 1200ms}, {XK_Left, XK_Right, 2500ms},
        {XK_Up, XK_s, 1500ms},    {XK_Right, XK_Left, 2000ms},
    };
    for (const auto& s : script) {
        hw->key_down(s.host_key);
        jw->key_down(s.join_key);
        std::this_thread::sleep_for(s.hold);
        hw->key_up(s.host_key);
        jw->key_up(s.join_key);
        std::this_thread::sleep_for(200ms);
    }
    hw->hold_key(XK_Escape);
    over = true;
    stranger.join();

    const auto h = host.program->wait(15s), j = join.program->wait(15s);
    ASSERT_TRUE(h && j);
    EXPECT_TRUE(h->exited && h->code == 0) << h->describe() << host.stderr_text();
    EXPECT_TRUE(j->exited && j->code == 0) << j->describe() << join.stderr_text();
    const std::string line = end_line(host.stdout_text());
    ASSERT_FALSE(line.empty()) << host.stdout_text();
    EXPECT_EQ(end_line(join.stdout_text()), line);
    EXPECT_GT(relay.dropped(), 0u);
    // A few thousand passes, and both boats left their places.
    unsigned passes = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "net game: ended at pass %u, boat 1 at %d,%d, boat 2 at %d,%d", &passes,
                          &x1, &y1, &x2, &y2),
              5);
    RecordProperty("end", line);
    EXPECT_GT(passes, 1500u);
    EXPECT_NE(std::pair(x1, y1), std::pair(250, 250)) << line;
    EXPECT_NE(std::pair(x2, y2), std::pair(450, 250)) << line;

    // Each machine's recording verifies, to the same final state.
    std::string verified[2];
    for (int i = 0; i < 2; ++i) {
        Machine& m = i ? join : host;
        const std::string rec = i ? join_rec : host_rec;
        ProgramOptions o;
        o.args = {"--verify", rec};
        o.output_dir = m.out.path() + "/verify";
        std::filesystem::create_directories(o.output_dir);
        Program verify(m.server, o);
        const auto v = verify.wait(30s);
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->exited && v->code == 0) << v->describe() << read_file(o.output_dir + "/stderr.txt");
        std::smatch match;
        const std::string out = read_file(o.output_dir + "/stdout.txt");
        ASSERT_TRUE(std::regex_search(out, match, std::regex(R"(verified \d+ passes, final state [0-9a-f]+)")))
            << out;
        verified[i] = match[0];
    }
    EXPECT_EQ(verified[0], verified[1]);
    RecordProperty("verified", verified[0]);
}

TEST(NetE2E, AWrongCodeAThirdMachineAndAPeerKilledMidGame)
{
    const std::uint16_t port = free_port();
    const std::string at = "127.0.0.1:" + std::to_string(port);
    Machine host, wrong, join, third;
    host.start({"--host", "127.0.0.1", "--port", std::to_string(port)});
    const std::string code = code_of(host);
    ASSERT_FALSE(code.empty()) << host.stderr_text();

    wrong.start({"--join", at, "--code", code == "000000" ? "000001" : "000000"});
    auto w = wrong.program->wait(15s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->code, 20) << w->describe();
    EXPECT_NE(wrong.stderr_text().find("the host refused the join: wrong session code"), std::string::npos);
    EXPECT_NE(host.stderr_text().find("refused a join: wrong session code"), std::string::npos);

    join.start({"--join", at, "--code", code});
    ASSERT_TRUE(join.window());
    third.start({"--join", at, "--code", code});
    auto t = third.program->wait(15s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->code, 20) << t->describe();
    EXPECT_NE(third.stderr_text().find("already playing"), std::string::npos) << third.stderr_text();

    join.program->kill();
    const auto h = host.program->wait(15s);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->code, 21) << h->describe();
    EXPECT_NE(host.stderr_text().find("the other machine was lost"), std::string::npos) << host.stderr_text();
}

TEST(NetE2E, AHostWithNoPlayerLeavesWithEscape)
{
    Machine host;
    host.start({"--host", "127.0.0.1", "--port", std::to_string(free_port())});
    ASSERT_FALSE(code_of(host).empty()) << host.stderr_text();
    std::optional<Window> w = host.window();
    ASSERT_TRUE(w);
    w->focus();
    w->hold_key(XK_Escape, 300ms);
    const auto h = host.program->wait(10s);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->exited && h->code == 0) << h->describe();
}

} // namespace
