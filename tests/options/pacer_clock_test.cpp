// The pacer itself on a clock the test runs: the monotonic clock and the
// sleeps of this executable are stand-ins, so a pass "takes" exactly what
// the test says and a sleep ends exactly when asked. Passes in time start on
// the grid of slots; after a late pass the grid starts again from its end.
#include <dlfcn.h>
#include <time.h>

#include <gtest/gtest.h>

#include <vector>

#include "loop/ritmo.h"

namespace {

long long agora_ns = 1'000'000'000;

void avancar(long long ns) { agora_ns += ns; }

} // namespace

extern "C" int clock_gettime(clockid_t relogio, struct timespec* t)
{
    if (relogio != CLOCK_MONOTONIC) {
        using Real = int (*)(clockid_t, struct timespec*);
        static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
        return real(relogio, t);
    }
    t->tv_sec = agora_ns / 1'000'000'000;
    t->tv_nsec = agora_ns % 1'000'000'000;
    return 0;
}

extern "C" int nanosleep(const struct timespec* pedido, struct timespec* resto)
{
    avancar(pedido->tv_sec * 1'000'000'000LL + pedido->tv_nsec);
    if (resto)
        *resto = {};
    return 0;
}

extern "C" int clock_nanosleep(clockid_t, int flags, const struct timespec* pedido,
                               struct timespec* resto)
{
    const long long ns = pedido->tv_sec * 1'000'000'000LL + pedido->tv_nsec;
    if (flags & TIMER_ABSTIME) {
        if (ns > agora_ns)
            agora_ns = ns;
    } else {
        avancar(ns);
    }
    if (resto)
        *resto = {};
    return 0;
}

namespace {

TEST(Pacer, KeepsTheGridAndStartsItAgainAfterALatePass)
{
    ASSERT_EQ(Relogio::now().time_since_epoch().count(), agora_ns) << "the stand-in clock is in use";
    // 100 passes a second: 10 ms slots. Each pass's work, in ms, and when
    // each pass starts, in ms from the first.
    const std::vector<int> trabalho = {1, 3, 9, 25, 2, 2, 12, 1, 1};
    const std::vector<int> esperado = {0, 10, 20, 30, 55, 65, 75, 87, 97, 107};
    const long long inicio = agora_ns;
    Ritmo ritmo(100);
    std::vector<int> comecos = {0};
    for (const int ms : trabalho) {
        avancar(ms * 1'000'000LL);
        ritmo.esperar();
        comecos.push_back(static_cast<int>((agora_ns - inicio) / 1'000'000));
    }
    EXPECT_EQ(comecos, esperado);
}

} // namespace
