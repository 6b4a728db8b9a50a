// The pacing rule, with times the test chooses.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "loop/ritmo.h"
#include "input/saida.h"

namespace {

using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;

const Relogio::time_point t0{};

// Runs the rule over passes that end the given time after they start,
// waking exactly when asked: the times at which each pass starts, from the
// first pass starting at t0 with its slot ending at t0 + fatia.
std::vector<ms> starts(const std::vector<ms>& durations, Relogio::duration fatia)
{
    std::vector<ms> out{0ms};
    Relogio::time_point inicio = t0, prazo = t0 + fatia;
    for (ms d : durations) {
        const Relogio::time_point fim = inicio + d;
        const Sono p = proximo_sono(prazo, fim, fatia);
        inicio = std::max(fim, p.acordar);
        prazo = p.prazo;
        out.push_back(std::chrono::duration_cast<ms>(inicio - t0));
    }
    return out;
}

TEST(Pacing, PassesInTimeStartOnTheSlotsAndLateOnesStartASlotOfTheirOwn)
{
    struct Case {
        const char* name;
        std::vector<ms> durations;
        std::vector<ms> starts;
    };
    const Case cases[] = {
        {"short passes keep the grid", {1ms, 3ms, 9ms}, {0ms, 10ms, 20ms, 30ms}},
        {"a pass ending on its deadline", {10ms, 2ms}, {0ms, 10ms, 20ms}},
        // 250 ms late: the next passes are spaced by the slot again, with
        // no burst of passes to catch up.
        {"a late pass and no burst", {2ms, 260ms, 1ms, 1ms, 1ms}, {0ms, 10ms, 270ms, 280ms, 290ms, 300ms}},
        {"late passes in a row", {15ms, 15ms, 1ms}, {0ms, 15ms, 30ms, 40ms}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(starts(c.durations, 10ms), c.starts);
    }
}

// Sleeps that wake late do not move the deadlines: they are absolute, so
// the errors do not add up over many passes.
TEST(Pacing, SleepErrorsDoNotAddUp)
{
    const Relogio::duration fatia = 5ms, atraso = 300us, passe = 1ms;
    Relogio::time_point prazo = t0 + fatia, inicio = t0;
    for (int k = 1; k <= 1000; ++k) {
        const Sono p = proximo_sono(prazo, inicio + passe, fatia);
        ASSERT_EQ(p.acordar, prazo) << "pass " << k;
        inicio = p.acordar + atraso;
        prazo = p.prazo;
    }
    EXPECT_EQ(inicio, t0 + 1000 * fatia + atraso);
}

// A request to leave ends the wait of a pace of one pass a second long
// before its second is up, whether it came before the wait or during it.
TEST(Pacing, ARequestToLeaveCutsTheWaitShort)
{
    for (bool during : {false, true}) {
        SCOPED_TRACE(during ? "during the wait" : "before the wait");
        esquecer_saida();
        Ritmo ritmo(1);
        if (!during)
            pedir_saida();
        std::thread pedido([during] {
            if (during) {
                std::this_thread::sleep_for(20ms);
                pedir_saida();
            }
        });
        const auto inicio = Relogio::now();
        ritmo.esperar();
        const auto esperado = Relogio::now() - inicio;
        pedido.join();
        esquecer_saida();
        // The whole slot is a second; the watch looks every 50 ms.
        EXPECT_LT(esperado, 600ms);
    }
}

} // namespace
