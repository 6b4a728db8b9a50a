// The file that the preloaded blit_clock library fills: how many copies to
// the screen the program has made, and when each began.
#ifndef BENCH_BLIT_CLOCK_H
#define BENCH_BLIT_CLOCK_H

#include <atomic>
#include <cstdint>

namespace blit_clock {

inline constexpr std::uint64_t capacity = 1 << 20;

struct Log {
    std::atomic<std::uint64_t> count;
    std::int64_t stamps[capacity]; // steady_clock, nanoseconds
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

} // namespace blit_clock

#endif
