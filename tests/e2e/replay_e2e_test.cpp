// A session recorded from the real program at each screen depth verifies
// with no display: nothing the game decides depends on the depth.
#include "scenarios.h"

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
