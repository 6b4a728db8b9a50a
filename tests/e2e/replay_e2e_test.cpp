// A session recorded from the real program at each screen depth verifies
// with no display: nothing the game decides depends on the depth.
#include "scenarios.h"

#include <X11/keysym.h>

#include <csignal>
#include <cstdio>

namespace e2e {
namespace {

class RecordedAtDepth : public testing::TestWithParam<int> {};

TEST_P(RecordedAtDepth, VerifiesWithNoDisplay)
{
    xharness::TempDir dir("barcos-rec");
    const std::string path = dir.path() + "/session.rec";
    // A short one: the menu, a turn and a block in the game, the close button.
    const Scenario& sc = scenarios()[4];
    ASSERT_EQ(std::string(sc.name), "close_button");
    {
        Session session(GetParam(), recording_args(sc, path));
        ASSERT_TRUE(session.started());
        sc.play(session);
        if (HasFatalFailure())
            return;
    }
    const Verified v = verify(path);
    EXPECT_EQ(v.status, 0) << v.output;
    EXPECT_EQ(v.output.rfind("verified ", 0), 0u) << v.output;
}

INSTANTIATE_TEST_SUITE_P(Depths, RecordedAtDepth, testing::Values(24, 16, 8),
                         [](const auto& info) { return std::string("x").append(std::to_string(info.param)); });

} // namespace
} // namespace e2e

namespace e2e {
namespace {

std::string replay_file(const char* name)
{
    return std::string(BARCOS_SOURCE_DIR) + "/tests/replays/" + name + ".rec";
}

// A recorded game in which `key` is held for `time`, then the signal: how
// the program ended, and what --verify says of the file.
struct Ended {
    std::optional<xharness::ExitStatus> status;
    Verified verified;
};
Ended record_until(unsigned long key, milliseconds time, int sig)
{
    xharness::TempDir dir("barcos-rec");
    const std::string path = dir.path() + "/session.rec";
    Ended e;
    {
        Session s(24, {"--record", path, "--fps", "200", "--no-config"});
        if (!s.in_game())
            return e;
        s.window().hold_key(key, time);
        s.program().send_signal(sig);
        e.status = s.program().wait(appear);
    }
    e.verified = verify(path);
    return e;
}

// Killed while recording, the file verifies up to its last whole pass and
// says it was cut; the game ran for two seconds at 200 passes a second
// after showing itself, and the file is written every half second.
TEST(Recording, AKilledRecordingIsCutShortAfterThePassesWritten)
{
    const Ended e = record_until(XK_Right, 2000ms, SIGKILL);
    ASSERT_TRUE(e.status);
    const Verified& v = e.verified;
    EXPECT_EQ(v.status, 11) << v.output;
    unsigned long passes = 0;
    ASSERT_EQ(std::sscanf(v.output.c_str(), "barcos: %*[^:]: cut short after %lu passes", &passes), 1)
        << v.output;
    EXPECT_GE(passes, 100u) << v.output;
}

// A signal ends a recording as the menu does: the file is whole.
TEST(Recording, ASignalClosesTheRecording)
{
    const Ended e = record_until(XK_a, 300ms, SIGTERM);
    ASSERT_TRUE(e.status);
    EXPECT_EQ(e.status->signal, SIGTERM) << e.status->describe();
    EXPECT_EQ(e.verified.status, 0) << e.verified.output;
}

// A replay shows the recorded game, and the player's Escape stops it.
TEST(Replay, ShowsTheRecordedGameAndEscapeStopsIt)
{
    Session s(24, {"--replay", replay_file("sea_wrap")});
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.shows_game(p1_start, p2_start, "the recorded game"));
    EXPECT_TRUE(s.exits_with(14, appear, s.tapping(XK_Escape)));
    const std::string err = s.program().stderr_text();
    EXPECT_EQ(err.rfind("barcos: replay stopped at pass ", 0), 0u) << err;
    EXPECT_NE(err.find(" of "), std::string::npos) << err;
}

// Left alone, a replay runs to the file's end, the recorded close button.
TEST(Replay, EndsWithTheFile)
{
    Session s(24, {"--replay", replay_file("close_button")});
    ASSERT_TRUE(s.started());
    EXPECT_TRUE(s.exits_with(0));
}

} // namespace
} // namespace e2e
