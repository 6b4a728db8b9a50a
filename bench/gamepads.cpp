// The cost of reading the gamepads once a pass, ler_controles(), with two
// pads installed and at rest, beside its floor: poll_joystick() alone with
// the same two pads. The pads are the fake ones of tests/gamepads, whose
// preloaded shim also answers the look at each device in use that
// ler_controles makes every pass; the library's joystick driver needs a real
// system driver, so the library runs on a private X server.

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/controles.h"
#include "fake_pads.h"
#include "xharness.h"

namespace {

void read_pads(benchmark::State& state)
{
    iniciar_controles(25);
    ler_controles();
    if (num_joysticks != 2)
        state.SkipWithError("the two fake pads are not installed");
    for (auto _ : state) {
        ler_controles();
        EstadoControle e = controle(0);
        benchmark::DoNotOptimize(e);
    }
    parar_controles();
}

void poll_floor(benchmark::State& state)
{
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks != 2)
        state.SkipWithError("the two fake pads are not installed");
    for (auto _ : state) {
        poll_joystick();
        benchmark::DoNotOptimize(joy[0].stick[0].axis[0].pos);
    }
    remove_joystick();
}

BENCHMARK(read_pads)->Name("gamepads/read");
BENCHMARK(poll_floor)->Name("gamepads/poll_floor");

} // namespace

int main(int argc, char** argv)
{
    FakePads::preload_into_self(argv);
    // Made before allegro_init, so that the library's exit handler runs
    // while the server is still there.
    static xharness::Xvfb server;
    if (!server.ok()) {
        std::fprintf(stderr, "bench_gamepads: no Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    if (allegro_init() != 0) {
        std::fprintf(stderr, "bench_gamepads: %s\n", allegro_error);
        return 1;
    }
    FakePads pads;
    pads.plug(0);
    pads.plug(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
