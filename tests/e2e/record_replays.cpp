// Not a test: plays every scenario on the real program with --record and
// writes the sessions into the directory given (tests/replays), each
// checked with --verify. Run by hand when the sessions must be recorded
// again:  build-test/tests/e2e/record_replays tests/replays
#include "scenarios.h"

#include <cstdio>

namespace {

std::string directory;

class Recording : public testing::TestWithParam<e2e::Scenario> {};

TEST_P(Recording, Record)
{
    const e2e::Scenario& sc = GetParam();
    const std::string path = directory + "/" + sc.name + ".rec";
    {
        e2e::Session s(24, e2e::recording_args(sc, path));
        ASSERT_TRUE(s.started());
        sc.play(s);
    }
    const e2e::Verified v = e2e::verify(path);
    EXPECT_EQ(v.status, 0) << v.output;
    std::printf("%s: %s", sc.name, v.output.c_str());
}

INSTANTIATE_TEST_SUITE_P(All, Recording, testing::ValuesIn(e2e::scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    directory = argv[1];
    return RUN_ALL_TESTS();
}
