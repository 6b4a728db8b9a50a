// Two real programs find each other through the lobby on loopback: the
// host lists its game with --lobby, the other joins it by the host's name
// (no code given: the host sends it to that player alone), both steer, the
// joining player's Escape ends both with the same end line; the lobby
// killed mid-game ends neither. A name with no open game is told with
// status 23.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "common/free_port.h"
#include "online/lobby.h"
#include "xharness.h"

namespace {

using namespace std::chrono_literals;
using namespace xharness;

std::string read_file(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Machine {
    Xvfb server;
    TempDir out{"online-e2e"};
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
    std::string out_text() const { return read_file(out.path() + "/stdout.txt"); }
    std::string err_text() const { return read_file(out.path() + "/stderr.txt"); }
};

// Asks every 50 ms until yes or the time is up.
bool polling_for(std::chrono::milliseconds limit, const std::function<bool()>& yes)
{
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (yes())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return yes();
}

std::string end_line(const std::string& out)
{
    std::smatch m;
    const std::regex line(R"(net game: ended at pass \d+, boat 1 at -?\d+,-?\d+, boat 2 at -?\d+,-?\d+, state [0-9a-f]{16})");
    return std::regex_search(out, m, line) ? m[0].str() : "";
}

class ThroughTheLobby : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = lobby::missing(); !missing.empty())
            GTEST_SKIP() << missing;
        server.emplace("127.0.0.1");
        ASSERT_TRUE(server->ready()) << server->log();
        at = "127.0.0.1:" + std::to_string(server->port());
    }
    std::vector<std::string> lobby_args(const std::string& name) const
    {
        return {"--lobby", at, "--lobby-ca", server->ca(), "--name", name};
    }
    std::optional<lobby::Lobby> server;
    std::string at;
};

TEST_F(ThroughTheLobby, TheJoinerPicksTheHostsGameByNameAndBothPlayToTheSameEnd)
{
    Machine host, join;
    std::vector<std::string> h = {"--host", "127.0.0.1", "--port", std::to_string(free_port())};
    for (const std::string& a : lobby_args("ana"))
        h.push_back(a);
    host.start(h);
    std::vector<std::string> j = {"--join", "ana"};
    for (const std::string& a : lobby_args("bia"))
        j.push_back(a);
    join.start(j);
    std::optional<Window> hw = Window::find(host.server, 800, 600, 30s), jw = Window::find(join.server, 800, 600, 30s);
    ASSERT_TRUE(hw && jw);
    // Playing: the joining machine's window says so once the host's line is gone.
    ASSERT_TRUE(polling_for(30s, [&] { return host.out_text().find("a player joined") != std::string::npos; }))
        << host.err_text() << "\n" << join.err_text();
    EXPECT_NE(host.err_text().find("BIA asked to join; the code went to it alone"), std::string::npos)
        << host.err_text();
    hw->focus();
    jw->focus();
    hw->hold_key(XK_Right, 800ms);
    jw->hold_key(XK_a, 800ms);
    // The lobby goes away mid-game: the game is not its.
    server.reset();
    hw->hold_key(XK_Down, 500ms);
    jw->hold_key(XK_Escape);
    const auto hs = host.program->wait(20s), js = join.program->wait(20s);
    ASSERT_TRUE(hs && js);
    EXPECT_TRUE(hs->exited && hs->code == 0) << hs->describe() << host.err_text();
    EXPECT_TRUE(js->exited && js->code == 0) << js->describe() << join.err_text();
    const std::string line = end_line(host.out_text());
    ASSERT_FALSE(line.empty()) << host.out_text() << host.err_text();
    EXPECT_EQ(end_line(join.out_text()), line);
}

TEST_F(ThroughTheLobby, ANameWithNoOpenGameIsToldWithStatus23)
{
    Machine join;
    std::vector<std::string> j = {"--join", "nobody"};
    for (const std::string& a : lobby_args("bia"))
        j.push_back(a);
    join.start(j);
    const auto js = join.program->wait(40s);
    ASSERT_TRUE(js);
    EXPECT_TRUE(js->exited && js->code == 23) << js->describe() << join.err_text();
    EXPECT_NE(join.err_text().find("NOBODY has no game open in the lobby"), std::string::npos) << join.err_text();
}

TEST_F(ThroughTheLobby, ALobbyNotTrustedIsToldWithStatus23)
{
    Machine join;
    join.start({"--join", "ana", "--lobby", at, "--name", "bia"});
    const auto js = join.program->wait(40s);
    ASSERT_TRUE(js);
    EXPECT_TRUE(js->exited && js->code == 23) << js->describe() << join.err_text();
    EXPECT_NE(join.err_text().find("certificate is not trusted"), std::string::npos) << join.err_text();
}

} // namespace
