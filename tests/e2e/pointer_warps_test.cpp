// The recorder of a program's moves of the pointer, on a program that
// moves it twice: the first move is recorded once the server has made it,
// and a move that comes after the hold is recorded but not made.
#include "xharness.h"

#include <gtest/gtest.h>
// After the test framework, whose names its macros would replace.
#include <X11/Xlib.h>

#include <fstream>
#include <optional>
#include <utility>

namespace {

using namespace std::chrono_literals;
using xharness::PointerWarps;

std::optional<std::pair<int, int>> pointer_on_root(const xharness::Xvfb& server)
{
    Display* d = server.connection();
    ::Window root, child;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &mask))
        return std::nullopt;
    return std::pair{rx, ry};
}

TEST(PointerWarps, RecordsEveryMoveAndMakesNoneOnceHeld)
{
    xharness::Xvfb server(24, 800, 600);
    ASSERT_TRUE(server.ok());
    xharness::TempDir dir("warps");
    PointerWarps warps(dir.path());
    const std::string go = dir.path() + "/go";
    xharness::ProgramOptions options;
    options.executable = WARP_PROBE;
    options.args = {go, "10", "20", "30", "40"};
    options.env = warps.env();
    // The probe may be built with AddressSanitizer, whose runtime the
    // preloaded recorder comes before.
    options.env.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    xharness::Program probe(server, options);

    const auto first = warps.first(15s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->outcome, PointerWarps::Warp::made);
    EXPECT_EQ(std::pair(first->x, first->y), std::pair(10, 20));
    EXPECT_EQ(pointer_on_root(server), std::pair(10, 20));

    ASSERT_TRUE(warps.hold(15s));
    std::ofstream{go};
    const auto status = probe.wait(15s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->describe(), "exit status 0");
    const auto all = warps.read();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].outcome, PointerWarps::Warp::held);
    EXPECT_EQ(std::pair(all[1].x, all[1].y), std::pair(30, 40));
    EXPECT_LE(all[0].when, all[1].when);
    EXPECT_EQ(pointer_on_root(server), std::pair(10, 20));
}

} // namespace
