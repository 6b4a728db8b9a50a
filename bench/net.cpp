// Network play through the test relay on 127.0.0.1: two machines (two
// threads, each with its own ENet host, the game's own state and step)
// play at --fps 200 for a few seconds
// with 50 ms each way (100 ms round trip) and 5% of packets lost, both
// players steering. Figures: passes stepped again per second, the worst
// rollback (its passes and the time of the pass that made it), the largest
// gap between the two machines' passes, the UDP payload a second each way
// as the relay counts it, and how soon the other player's input is shown:
// from the pass the other machine stepped it to the moment this one has it.
// And the worst rollback with the game's own step, headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <enet/enet.h>
#include <sys/resource.h>

#include "net/anfitriao.h"
#include "net/codigo.h"
#include "net/convidado.h"
#include "net/bits_de_comando.h"
#include "net/gravacao_em_rede.h"
#include "state/passo.h"
#include "state/resumo.h"
#include "net/partida.h"
#include "net/relay.h"
#include "net/toy_game.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int pass_us = 5000; // --fps 200
constexpr std::uint32_t passes = 1600;

struct Side {
    std::vector<Clock::time_point> stepped = std::vector<Clock::time_point>(passes + 64);
    std::atomic<std::uint32_t> now{0};
    double worst_rollback_ms = 0;
    int worst_rollback = 0;
    std::uint64_t redone = 0;
    std::vector<double> shown_ms; // the other's inputs, from its step to our receipt
    bool ok = false;
};

void play(Enlace& link, int me, Side& mine, const Side& other)
{
    // The game's own state and step, both players' bits as the command.
    auto step = [](Estado& e, const Entradas& x) {
        if (e.tela == Tela::JOGO)
            passo(e, comando_dos_bits(x));
    };
    auto hash = [](const Estado& e) { return resumo_do_estado(resumo_inicial, e); };
    Partida<Estado, decltype(step), decltype(hash)> game(link, inicio_da_rede({}), me, step, hash,
                                                         passadas_por_envio(1000000 / pass_us));
    auto next = Clock::now();
    std::uint32_t had = 0;
    const auto give_up = next + 60s;
    while (Clock::now() < give_up) {
        const std::uint32_t pass = game.agora();
        std::uint8_t input = scripted_input(me, pass);
        if (me == 0 && pass == passes - 1)
            input |= B_ESC;
        const std::uint64_t before = game.refeitas();
        const auto t0 = Clock::now();
        const auto s = game.passo(input);
        const auto t1 = Clock::now();
        if (s == decltype(game)::PERDIDO || s == decltype(game)::DIVERGIU)
            return;
        if (game.agora() > pass && pass < mine.stepped.size())
            mine.stepped[pass] = t1;
        mine.now = game.agora();
        if (game.refeitas() > before) {
            const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
            mine.worst_rollback_ms = std::max(mine.worst_rollback_ms, ms);
        }
        for (; had < game.recebidas() && had < other.now.load(); ++had)
            mine.shown_ms.push_back(std::chrono::duration<double, std::milli>(t1 - other.stepped[had]).count());
        const Estado* confirmed = game.estado_apos(game.confirmadas());
        if (confirmed && confirmed->tela != Tela::JOGO) {
            game.terminar(game.agora(), 1000);
            mine.ok = true;
            break;
        }
        next += std::chrono::microseconds(game.adiantamento() > 1 ? pass_us * 11 / 10 : pass_us);
        std::this_thread::sleep_until(next);
    }
    mine.worst_rollback = game.pior_retrocesso();
    mine.redone = game.refeitas();
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1))];
}

void BM_NetGame(benchmark::State& state)
{
    for (auto _ : state) {
        Porteiro doorkeeper("bench", 1);
        Anfitriao host(doorkeeper);
        std::string error;
        if (!host.abrir("127.0.0.1", 0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Relay relay({host.porta(), 0, 50, 0, 0.05, 11});
        Pacote welcome;
        welcome.tipo = TipoDePacote::ACEITE;
        welcome.fps = 200;
        auto joining = std::async(std::launch::async,
                                  [&] { return juntar("127.0.0.1", relay.port(), doorkeeper.codigo(), "bench"); });
        while (joining.wait_for(0ms) != std::future_status::ready)
            host.esperar(5, welcome);
        Juncao j = joining.get();
        if (j.resultado != Juncao::ACEITO) {
            state.SkipWithError("no join");
            return;
        }
        Enlace host_link = host.enlace();
        Side a, b;
        std::atomic<std::uint32_t> worst_gap{0};
        std::atomic<bool> done{false};
        std::thread watch([&] {
            while (!done) {
                const std::uint32_t x = a.now, y = b.now;
                worst_gap = std::max(worst_gap.load(), x > y ? x - y : y - x);
                std::this_thread::sleep_for(1ms);
            }
        });
        const auto start = Clock::now();
        std::thread joiner([&] { play(j.enlace, 1, b, a); });
        play(host_link, 0, a, b);
        joiner.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        done = true;
        watch.join();
        if (!a.ok || !b.ok) {
            state.SkipWithError("the game did not end on both");
            return;
        }
        std::vector<double> shown = a.shown_ms;
        shown.insert(shown.end(), b.shown_ms.begin(), b.shown_ms.end());
        state.counters["redone_per_s"] = double(a.redone + b.redone) / 2 / seconds;
        state.counters["worst_rollback_passes"] = std::max(a.worst_rollback, b.worst_rollback);
        state.counters["worst_rollback_ms"] = std::max(a.worst_rollback_ms, b.worst_rollback_ms);
        state.counters["worst_gap_passes"] = worst_gap.load();
        state.counters["to_host_B_per_s"] = double(relay.bytes_to_target()) / seconds;
        state.counters["to_joiner_B_per_s"] = double(relay.bytes_to_senders()) / seconds;
        state.counters["shown_median_ms"] = percentile(shown, 0.5);
        state.counters["shown_p95_ms"] = percentile(shown, 0.95);
        state.counters["shown_target_ms"] = 50 + 2 * pass_us / 1000.0;
    }
}
// The worst rollback with the game's own step: the state put back and the
// whole window of passes stepped again, both boats steering.
void BM_WorstRollback(benchmark::State& state)
{
    const Estado saved = inicio_da_rede({});
    for (auto _ : state) {
        Estado s = saved;
        for (std::uint32_t p = 0; p < std::uint32_t(janela_de_passadas); ++p)
            passo(s, comando_dos_bits({scripted_input(0, p), scripted_input(1, p)}));
        benchmark::DoNotOptimize(s);
    }
    state.counters["passes"] = janela_de_passadas;
}
BENCHMARK(BM_WorstRollback)->Name("net_worst_rollback")->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_NetGame)->Name("net_game")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// A stranger guessing the code as fast as one ENet client can: a new
// connection and a join each time, for 2 s, against the host's own limits.
// Figures: joins answered a second, and codes actually tried a second
// (what the limits allow: the budget's 2 a second, after its burst).
void BM_GuessingTheCode(benchmark::State& state)
{
    for (auto _ : state) {
        Porteiro doorkeeper("bench", 0x123456789aull);
        Anfitriao host(doorkeeper);
        std::string error;
        if (!host.abrir("127.0.0.1", 0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::atomic<bool> over{false};
        std::atomic<std::uint64_t> answered{0};
        std::thread guesser([&] {
            std::uint64_t guess = 0;
            const auto end = Clock::now() + 2s;
            while (Clock::now() < end) {
                const Juncao j = juntar("127.0.0.1", host.porta(), guess++ % codigos, "bench");
                if (j.resultado == Juncao::RECUSADO)
                    ++answered;
            }
            over = true;
        });
        Pacote welcome;
        welcome.tipo = TipoDePacote::ACEITE;
        welcome.fps = 200;
        const auto start = Clock::now();
        while (!over)
            host.esperar(1, welcome);
        guesser.join();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["joins_answered_per_s"] = double(answered) / s;
        state.counters["codes_tried_per_s"] = double(doorkeeper.tentados()) / s;
    }
}
BENCHMARK(BM_GuessingTheCode)->Name("net_guessing_the_code")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// How soon the host drops a connection that never asks to join: a
// stranger connects, then waits; the time until the host lets it go.
void BM_DropAnIdleConnect(benchmark::State& state)
{
    for (auto _ : state) {
        Porteiro doorkeeper("bench", 1);
        Anfitriao host(doorkeeper);
        std::string error;
        if (!host.abrir("127.0.0.1", 0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::atomic<bool> over{false};
        std::thread serving([&] {
            Pacote welcome;
            welcome.tipo = TipoDePacote::ACEITE;
            welcome.fps = 200;
            while (!over)
                host.esperar(1, welcome);
        });
        ENetHost* stranger = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress address;
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = host.porta();
        enet_host_connect(stranger, &address, 1, 0);
        ENetEvent e;
        Clock::time_point connected{};
        double dropped_after = -1;
        for (int i = 0; i < 1000 && dropped_after < 0; ++i) {
            if (enet_host_service(stranger, &e, 10) <= 0)
                continue;
            if (e.type == ENET_EVENT_TYPE_CONNECT)
                connected = Clock::now();
            else if (e.type == ENET_EVENT_TYPE_DISCONNECT)
                dropped_after = std::chrono::duration<double>(Clock::now() - connected).count();
        }
        over = true;
        serving.join();
        enet_host_destroy(stranger);
        state.counters["dropped_after_s"] = dropped_after;
    }
}
BENCHMARK(BM_DropAnIdleConnect)->Name("net_drop_an_idle_connect")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A joined peer floods the host with valid packets (the same stale inputs)
// as fast as it can for 2 s while the host reads: the packets a second it
// takes, and how much the process's peak memory grew (bounded: ENet holds
// at most 8 KiB waiting, the game keeps nothing of a stale packet).
void BM_PeerFloodMemory(benchmark::State& state)
{
    for (auto _ : state) {
        Porteiro doorkeeper("bench", 1);
        Anfitriao host(doorkeeper);
        std::string error;
        if (!host.abrir("127.0.0.1", 0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Pacote welcome;
        welcome.tipo = TipoDePacote::ACEITE;
        welcome.fps = 200;
        auto joining = std::async(std::launch::async, [&] { return juntar("127.0.0.1", host.porta(), 1, "bench"); });
        while (joining.wait_for(0ms) != std::future_status::ready)
            host.esperar(5, welcome);
        Juncao j = joining.get();
        if (j.resultado != Juncao::ACEITO) {
            state.SkipWithError("no join");
            return;
        }
        Enlace link = host.enlace();
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        std::atomic<bool> over{false};
        std::uint64_t sent = 0;
        std::thread flood([&] {
            Pacote p;
            p.tipo = TipoDePacote::COMANDOS;
            p.quantas = 1;
            const auto end = Clock::now() + 2s;
            while (Clock::now() < end) {
                j.enlace.enviar(p);
                ++sent;
                Pacote in;
                if (sent % 64 == 0)
                    j.enlace.servir(0, in);
            }
            over = true;
        });
        std::uint64_t taken = 0;
        Pacote p;
        while (!over)
            if (link.servir(1, p) == Enlace::PACOTE)
                ++taken;
        flood.join();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        state.counters["packets_sent_per_s"] = double(sent) / 2;
        state.counters["packets_taken_per_s"] = double(taken) / 2;
        state.counters["peak_memory_growth_kib"] = double(after.ru_maxrss - before.ru_maxrss);
    }
}
BENCHMARK(BM_PeerFloodMemory)->Name("net_peer_flood_memory")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
