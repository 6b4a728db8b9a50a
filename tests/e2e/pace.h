// The pace of the real program seen from outside: how far the sea moves
// between grabs of a game whose boats stay at their start.
#ifndef TESTS_E2E_PACE_H
#define TESTS_E2E_PACE_H

#include "session.h"

#include <chrono>
#include <thread>

namespace e2e {

// Over `samples` intervals of `interval`, the sea never moves more than one
// pixel a pass at `fps` passes a second (2 pixels of slack), counted modulo
// its 585-pixel period: an interval must be short enough that an unpaced
// game could not pass by luck. And over all of them together it moves at
// least a quarter of its 0.469 pixels a pass: a pace ten times too slow (or
// a frozen game) fails, while a busy machine has four times the time the
// passes need.
inline void expect_sea_paced(Session& s, int fps, milliseconds interval, int samples)
{
    int y0 = 0;
    int total = 0;
    auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(s.shows_game(p1_start, p2_start, "game at start", &y0));
    for (int k = 0; k < samples; ++k) {
        std::this_thread::sleep_for(interval); // the measure is over wall time
        // The grab that finds y1 comes after this, so the next interval starts here.
        const auto next = std::chrono::steady_clock::now();
        int y1 = 0;
        ASSERT_TRUE(s.shows_game(p1_start, p2_start, "game at start", &y1));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        const int moved = (y1 - y0 + 585) % 585;
        EXPECT_LE(moved, fps * seconds + 2)
            << "the sea moved from y " << y0 << " to y " << y1 << " in at most " << seconds << " s";
        total += moved;
        before = next;
        y0 = y1;
    }
    // The pictures compared lie at least the sleeps apart.
    const double least_seconds = std::chrono::duration<double>(interval).count() * samples;
    EXPECT_GE(total, 0.469 * fps * least_seconds / 4)
        << "the sea moved " << total << " pixels in more than " << least_seconds << " s at " << fps
        << " passes a second";
}

} // namespace e2e

#endif
