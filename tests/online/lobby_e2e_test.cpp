// Two real programs find each other through the lobby on loopback: the
// host lists its game with --lobby, the other joins it by the host's name
// (no code given: the host sends it to that player alone), both steer, the
// joining player's Escape ends both with the same end line; the lobby
// killed mid-game ends neither. A name with no open game is told with
// status 23.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "common/free_port.h"
#include "online/lobby.h"
#include "xharness.h"

namespace {

using namespace std::chrono_literals;
using namespace xharness;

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

// A TCP relay in front of the lobby's XMPP port, counting the bytes that
// pass either way: the players log in through it.
class Counter {
public:
    explicit Counter(std::uint16_t to) : to_(to)
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        listen(listener_, 8);
        thread_ = std::thread([this] { run(); });
    }
    ~Counter()
    {
        stop_ = true;
        thread_.join();
        for (int fd : fds_)
            close(fd);
        close(listener_);
    }
    std::uint16_t port() const { return port_; }
    std::size_t bytes() const { return bytes_; }

private:
    void run()
    {
        // Pairs of sockets: a player's and the lobby's, side by side.
        while (!stop_) {
            std::vector<pollfd> p{{listener_, POLLIN, 0}};
            for (int fd : fds_)
                p.push_back({fd, POLLIN, 0});
            if (poll(p.data(), p.size(), 50) <= 0)
                continue;
            if (p[0].revents & POLLIN) {
                const int player = accept(listener_, nullptr, nullptr);
                const int lobby = socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(to_);
                if (player >= 0 && connect(lobby, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                    fds_.push_back(player);
                    fds_.push_back(lobby);
                } else {
                    close(player);
                    close(lobby);
                }
                continue;
            }
            for (std::size_t i = 1; i < p.size(); ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const std::size_t k = i - 1, other = k ^ 1;
                char b[4096];
                const ssize_t n = read(fds_[k], b, sizeof b);
                if (n > 0) {
                    bytes_ += static_cast<std::size_t>(n);
                    if (write(fds_[other], b, static_cast<std::size_t>(n)) != n) {
                    }
                } else {
                    // A side closed: so does the other.
                    shutdown(fds_[other], SHUT_RDWR);
                    close(fds_[k]);
                    fds_[k] = -1;
                }
            }
            std::erase(fds_, -1);
            if (fds_.size() % 2)
                fds_.clear();
        }
    }
    std::uint16_t to_, port_ = 0;
    int listener_ = -1;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> bytes_{0};
    std::thread thread_;
};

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
    // Through the counter: what the lobby carries while the two play.
    Counter counter(server->port());
    at = "127.0.0.1:" + std::to_string(counter.port());
    Machine host, join;
    const std::uint16_t port = free_port();
    std::vector<std::string> h = {"--host", "127.0.0.1", "--port", std::to_string(port)};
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
    ASSERT_TRUE(polling(30s, [&] { return host.out_text().find("a player joined") != std::string::npos; }))
        << host.err_text() << "\n" << join.err_text();
    EXPECT_NE(host.err_text().find("BIA asked to join; the code went to it alone"), std::string::npos)
        << host.err_text();
    // The lobby's STUN server saw the host's own socket (on loopback, its address and port).
    EXPECT_NE(host.err_text().find("online: seen from outside at 127.0.0.1:" + std::to_string(port) + "\n"),
              std::string::npos)
        << host.err_text();
    EXPECT_TRUE(polling(10s, [&] {
        return join.err_text().find("online: connected direct at 127.0.0.1:" + std::to_string(port) + "\n") !=
               std::string::npos;
    })) << join.err_text();
    for (const Machine* m : {&host, &join})
        EXPECT_TRUE(polling(10s, [&] { return m->err_text().find("online: connected direct") != std::string::npos; }))
            << m->err_text();
    // The lobby's last words on the join (the game leaving the list) settle first.
    std::this_thread::sleep_for(1s);
    const std::size_t before = counter.bytes();
    ASSERT_GT(before, 1000u) << "the players logged in through the counter";
    hw->focus();
    jw->focus();
    hw->hold_key(XK_Right, 800ms);
    jw->hold_key(XK_a, 800ms);
    // No pass of the game went through the lobby: a few seconds of a game
    // at 200 passes a second would be tens of kilobytes.
    EXPECT_LT(counter.bytes() - before, 600u) << "of " << before << " before the game";
    RecordProperty("lobby_bytes_in_game", std::to_string(counter.bytes() - before));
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
