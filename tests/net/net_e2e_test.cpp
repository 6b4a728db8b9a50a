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
#include <string>
#include <thread>

#include "net/relay.h"
#include "xharness.h"
#include "common/free_port.h"

namespace {

using namespace std::chrono_literals;
using namespace xharness;


// One machine: its X server, its program and where its output goes.
struct Machine {
    Xvfb server;
    TempDir out{"net-e2e"};
    std::optional<Program> program;

    void start(std::vector<std::string> args, std::vector<std::string> env = {})
    {
        ASSERT_TRUE(server.ok());
        server.move_pointer(1023, 767);
        args.insert(args.begin(), "--no-config");
        ProgramOptions o;
        o.args = args;
        o.env = env;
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
    const std::regex line(R"(host: port \d+, code ([0-9A-Z]{4}-[0-9A-Z]{4}))");
    for (int i = 0; i < 200; ++i) {
        std::smatch m;
        const std::string text = host.stdout_text();
        if (std::regex_search(text, m, line))
            return m[1];
        std::this_thread::sleep_for(50ms); // a poll of the host's output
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
            std::this_thread::sleep_for(3ms); // the stranger's own rate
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
        std::this_thread::sleep_for(s.hold); // how long the players hold their keys
        hw->key_up(s.host_key);
        jw->key_up(s.join_key);
        std::this_thread::sleep_for(200ms); // and let go a while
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
    // How many passes depends on the machine's speed; that the game went on
    // is what the boats' places show.
    EXPECT_GT(passes, 0u);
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

std::string race_line(const std::string& out)
{
    std::smatch m;
    const std::regex line(R"(regatta: course \d+, player 1 \d+ gates, player 2 \d+ gates, [a-z0-9 ]+, [0-9.]+ s)");
    return std::regex_search(out, m, line) ? m[0].str() : "";
}

// A race at --fps 1000 (about 12 s): the host's course and pace on both,
// the same result line and result screen, the host's Enter for the next
// race, Escape from the joining machine ending both.
TEST(NetE2E, ARaceOnTheHostsCourseEndsWithTheSameResultOnBoth)
{
    const std::uint16_t port = free_port();
    Machine host, join;
    const std::string host_rec = host.out.path() + "/host.rec";
    host.start({"--host", "127.0.0.1", "--port", std::to_string(port), "--regatta", "--course", "5", "--fps",
                "1000", "--no-records", "--record", host_rec});
    const std::string code = code_of(host);
    ASSERT_FALSE(code.empty()) << host.stderr_text();
    Relay relay({port, 0, 5, 2, 0.02, 11});
    // The joining machine's own course gives way to the host's.
    join.start({"--join", "127.0.0.1:" + std::to_string(relay.port()), "--code", code, "--regatta", "--course",
                "900", "--no-records"});
    std::optional<Window> hw = host.window(), jw = join.window();
    ASSERT_TRUE(hw && jw);
    hw->focus();
    jw->focus();
    // Both steer up the screen, each on their own keys: held through the
    // count-down, which holds the boats, and after it.
    hw->key_down(XK_Up);
    jw->key_down(XK_w);
    std::string line;
    for (int i = 0; i < 1200 && (line = race_line(host.stdout_text())).empty(); ++i)
        std::this_thread::sleep_for(100ms); // a poll of the host's output
    hw->key_up(XK_Up);
    jw->key_up(XK_w);
    ASSERT_FALSE(line.empty()) << host.stdout_text() << host.stderr_text();
    EXPECT_EQ(line.rfind("regatta: course 5, ", 0), 0u) << line;
    RecordProperty("race", line);
    std::string joined;
    for (int i = 0; i < 100 && (joined = race_line(join.stdout_text())).empty(); ++i)
        std::this_thread::sleep_for(100ms); // a poll of the joiner's output
    EXPECT_EQ(joined, line);

    // The result screen holds still: both windows come to show the same one,
    // but for the line of what the keys do there, each machine's own.
    const auto but_the_keys = [](Picture p) {
        for (int y = 436; y < 472 && y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.set(x, y, 0);
        return p;
    };
    Picture shown, joiners;
    const bool same = jw->wait_for(
        [&](const Picture& p) {
            joiners = p;
            return !p.empty() && but_the_keys(p) == but_the_keys(shown = hw->grab());
        },
        5s);
    EXPECT_FALSE(joiners == shown) << "the joining machine's keys line is the host's";
    if (!shown.empty())
        save_png(shown, host.out.path() + "/result.png");
    EXPECT_TRUE(same) << "the result screens differ; the host's is in " << host.out.path();

    // The host's Enter starts the next race on both: the result screen goes.
    hw->hold_key(XK_Return, 300ms);
    EXPECT_TRUE(jw->wait_for([&](const Picture& p) { return !p.empty() && !(p == shown); }, 5s));
    jw->hold_key(XK_Escape, 300ms);
    const auto h = host.program->wait(15s), j = join.program->wait(15s);
    ASSERT_TRUE(h && j);
    EXPECT_TRUE(h->exited && h->code == 0) << h->describe() << host.stderr_text();
    EXPECT_TRUE(j->exited && j->code == 0) << j->describe() << join.stderr_text();
    EXPECT_EQ(end_line(join.stdout_text()), end_line(host.stdout_text()));
    EXPECT_EQ(race_line(join.stdout_text()), line) << "one race finished, not two";

    // The recording verifies to the same race.
    ProgramOptions o;
    o.args = {"--verify", host_rec};
    o.output_dir = host.out.path() + "/verify";
    std::filesystem::create_directories(o.output_dir);
    Program verify(host.server, o);
    const auto v = verify.wait(30s);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->exited && v->code == 0) << v->describe() << read_file(o.output_dir + "/stderr.txt");
    EXPECT_EQ(race_line(read_file(o.output_dir + "/stdout.txt")), line);
}

TEST(NetE2E, AComputerPlayerIsRefusedOnEitherSide)
{
    for (const char* role : {"--host", "--join"}) {
        Machine m;
        std::vector<std::string> args = {role, "127.0.0.1:" + std::to_string(free_port()), "--computer", "2"};
        if (std::string(role) == "--join")
            args.insert(args.end(), {"--code", "0000-0001"});
        m.start(args);
        const auto r = m.program->wait(10s);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->exited && r->code == 2) << role << r->describe();
        EXPECT_NE(m.stderr_text().find("'--computer'"), std::string::npos) << m.stderr_text();
    }
}

TEST(NetE2E, AWrongCodeAThirdMachineAndAPeerKilledMidGame)
{
    const std::uint16_t port = free_port();
    const std::string at = "127.0.0.1:" + std::to_string(port);
    Machine host, wrong, third;
    host.start({"--host", "127.0.0.1", "--port", std::to_string(port)});
    const std::string code = code_of(host);
    ASSERT_FALSE(code.empty()) << host.stderr_text();

    wrong.start({"--join", at, "--code", code == "0000-0000" ? "0000-0001" : "0000-0000"});
    auto w = wrong.program->wait(15s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->code, 20) << w->describe();
    EXPECT_NE(wrong.stderr_text().find("the host refused the join: wrong session code"), std::string::npos);
    EXPECT_NE(host.stderr_text().find("refused a join: wrong session code"), std::string::npos);

    // The wrong code made this address wait a moment: a join too soon is
    // refused untried, and says to try again.
    // (The joining program opens its window once it has joined.)
    std::optional<Machine> joiner;
    std::optional<Window> joined;
    for (int i = 0; i < 10 && !joined; ++i) {
        joiner.emplace();
        joiner->start({"--join", at, "--code", code});
        for (int k = 0; k < 300 && !joined; ++k) {
            if (const auto early = joiner->program->wait(0ms)) {
                ASSERT_EQ(early->code, 20) << early->describe() << joiner->stderr_text();
                ASSERT_NE(joiner->stderr_text().find("try again in a moment"), std::string::npos)
                    << joiner->stderr_text();
                break;
            }
            joined = Window::find(joiner->server, 800, 600, 100ms);
        }
    }
    ASSERT_TRUE(joined);
    Machine& join = *joiner;
    // A third machine gets no answer at all while the game goes on.
    third.start({"--join", at, "--code", code});
    auto t = third.program->wait(15s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->code, 21) << t->describe();
    EXPECT_NE(third.stderr_text().find("no host answers"), std::string::npos) << third.stderr_text();

    join.program->kill();
    // The host says it in its window too before it closes: white words in
    // the middle of a black screen.
    std::optional<Window> hw = host.window();
    ASSERT_TRUE(hw);
    bool said = false;
    for (int i = 0; i < 200 && !said && host.program->running(); ++i) {
        const xharness::Picture p = hw->grab();
        int white = 0, other = 0;
        for (int y = 0; y < 600; y += 4)
            for (int x = 0; x < 800; x += 4) {
                const std::uint32_t c = p.at(x, y) & 0xffffff;
                white += c == 0xffffff && y >= 250 && y < 300;
                other += c != 0 && c != 0xffffff;
            }
        said = white > 20 && other == 0;
        if (!said)
            std::this_thread::sleep_for(50ms); // a poll of the window
    }
    EXPECT_TRUE(said) << "no word of the lost player in the host's window";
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

// The host's recording cannot take its name when the game begins (a folder
// took it meanwhile): the host ends with 13, as off the network, never 0,
// and the joining machine sees it go.
TEST(NetE2E, ARecordingThatCannotTakeItsNameEndsTheHostWith13)
{
    const std::uint16_t port = free_port();
    Machine host, join;
    const std::string rec = host.out.path() + "/host.rec";
    host.start({"--host", "127.0.0.1", "--port", std::to_string(port), "--record", rec});
    const std::string code = code_of(host);
    ASSERT_FALSE(code.empty()) << host.stderr_text();
    std::filesystem::create_directory(rec);
    join.start({"--join", "127.0.0.1:" + std::to_string(port), "--code", code});
    const auto h = host.program->wait(20s);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->exited && h->code == 13) << h->describe() << host.stderr_text();
    const auto j = join.program->wait(20s);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->code, 21) << j->describe() << join.stderr_text();
    EXPECT_TRUE(std::filesystem::is_directory(rec));
}

// A sound device of a machine's own: ALSA's file plug-in over the null
// device, in a home of its own, so that what the game plays lands in a file.
struct SoundDevice {
    TempDir home{"net-e2e-alsa"};
    std::string file = home.path() + "/device.raw";
    SoundDevice()
    {
        std::ofstream(home.path() + "/.asoundrc") << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \""
                                                  << file << "\"\n  format \"raw\"\n}\n"
                                                  << "ctl.!default {\n  type hw\n  card 0\n}\n";
    }
    // The sound library keeps a few bytes for good: no leak of ours.
    std::vector<std::string> env() const { return {"HOME=" + home.path(), "ASAN_OPTIONS=detect_leaks=0"}; }
    // The separate sounds it received: runs of 16-bit words other than the
    // first (its silence), more than 4000 words apart.
    int sounds() const
    {
        const std::string b = read_file(file);
        int n = 0;
        std::size_t last = 0;
        bool any = false;
        for (std::size_t i = 2; i + 1 < b.size(); i += 2)
            if (b[i] != b[0] || b[i + 1] != b[1]) {
                if (!any || i / 2 - last > 4000)
                    ++n;
                any = true;
                last = i / 2;
            }
        return n;
    }
};

// A race over the network sounds on both machines; and F11 switches the
// host to full screen during the game.
TEST(NetE2E, ARaceSoundsOnBothMachinesAndF11SwitchesTheScreen)
{
    const std::uint16_t port = free_port();
    Machine host, join;
    SoundDevice host_sound, join_sound;
    host.start({"--host", "127.0.0.1", "--port", std::to_string(port), "--regatta", "--sound", "--scale", "1",
                "--no-records"},
               host_sound.env());
    const std::string code = code_of(host);
    ASSERT_FALSE(code.empty()) << host.stderr_text();
    join.start({"--join", "127.0.0.1:" + std::to_string(port), "--code", code, "--sound"}, join_sound.env());
    std::optional<Window> hw = host.window(), jw = join.window();
    ASSERT_TRUE(hw && jw);
    // No steering: the count-down's steps a second apart, the start, the
    // buoys' pushes. (That the race itself is heard is the unit test
    // PlayState.WhatFollowsAShownPassReadsTheRaceShown.)
    bool heard = false;
    for (int i = 0; i < 300 && !heard; ++i) {
        heard = host_sound.sounds() >= 3 && join_sound.sounds() >= 3;
        if (!heard)
            std::this_thread::sleep_for(50ms); // a poll of the devices' files
    }
    EXPECT_GE(host_sound.sounds(), 3) << "the host heard no count-down\n" << host.stderr_text();
    EXPECT_GE(join_sound.sounds(), 3) << "the joining machine heard no count-down\n" << join.stderr_text();

    // F11 (pressed again only if no full screen came: a busy machine's pass
    // may miss a short press).
    std::optional<Window> full;
    for (int press = 0; press < 3 && !full; ++press) {
        hw->focus();
        hw->hold_key(XK_F11, 400ms);
        full = Window::find(host.server, 1024, 768, 3s);
    }
    EXPECT_TRUE(full) << "F11 gave the host no full screen\n" << host.stderr_text();
    jw->focus();
    jw->hold_key(XK_Escape, 300ms);
    const auto h = host.program->wait(20s), j = join.program->wait(20s);
    ASSERT_TRUE(h && j);
    EXPECT_TRUE(h->exited && h->code == 0) << h->describe() << host.stderr_text();
    EXPECT_TRUE(j->exited && j->code == 0) << j->describe() << join.stderr_text();
    EXPECT_EQ(end_line(host.stdout_text()), end_line(join.stdout_text()));
}

// Gold pixels in the middle of the screen, where a held race's words stand.
long gold_in_the_middle(const Picture& p) { return xharness::count_colour(p, 0xffc846, 250, 300, 550, 330); }

// Either player's P pauses the race on both machines, and P again goes on.
TEST(NetE2E, EitherPlayersPPausesTheRaceOnBoth)
{
    const std::uint16_t port = free_port();
    Machine host, join;
    host.start({"--host", "127.0.0.1", "--port", std::to_string(port), "--regatta", "--scale", "1",
                "--no-records"});
    const std::string code = code_of(host);
    ASSERT_FALSE(code.empty()) << host.stderr_text();
    join.start({"--join", "127.0.0.1:" + std::to_string(port), "--code", code});
    std::optional<Window> hw = host.window(), jw = join.window();
    ASSERT_TRUE(hw && jw);
    const auto paused = [](const Picture& p) { return !p.empty() && gold_in_the_middle(p) > 100; };
    const auto going = [](const Picture& p) { return !p.empty() && gold_in_the_middle(p) < 10; };
    // The joining machine's P (pressed again only if no pause came: a busy
    // machine's pass may miss a short press); the host shows it.
    bool held = false;
    for (int press = 0; press < 3 && !held; ++press) {
        jw->focus();
        jw->hold_key(XK_p, 300ms);
        held = hw->wait_for(paused, 3s);
    }
    EXPECT_TRUE(held) << "the joiner's P paused nothing on the host\n" << host.stderr_text();
    EXPECT_TRUE(jw->wait_for(paused, 3s));
    // The host's P goes on, on both.
    bool again = false;
    for (int press = 0; press < 3 && !again; ++press) {
        hw->focus();
        hw->hold_key(XK_p, 300ms);
        again = jw->wait_for(going, 3s);
    }
    EXPECT_TRUE(again) << "the host's P did not go on on the joining machine";
    EXPECT_TRUE(hw->wait_for(going, 3s));
    jw->focus();
    jw->hold_key(XK_Escape, 300ms);
    const auto h = host.program->wait(20s), j = join.program->wait(20s);
    ASSERT_TRUE(h && j);
    EXPECT_TRUE(h->exited && h->code == 0) << h->describe() << host.stderr_text();
    EXPECT_TRUE(j->exited && j->code == 0) << j->describe() << join.stderr_text();
}

} // namespace
