// The scaled copy, headless: the game's last copy of a pass (copiar_para_tela)
// at 1x, 2x and 3x, each beside the library's own call for the same copy
// (blit at 1x, which the game makes; stretch_blit of the whole buffer at 2x
// and 3x, which the game's row-by-row copy replaces) issued with nothing
// around it. The screen is a memory bitmap of the window's size, 32 bits.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>

#include "platform/tela.h"

namespace {

BITMAP* buffer = nullptr;

void prepare(int n)
{
    if (!buffer) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        buffer = create_bitmap(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                putpixel(buffer, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
    }
    if (screen)
        destroy_bitmap(screen);
    screen = create_bitmap(800 * n, 600 * n);
    definir_disposicao(disposicao(n, false, 0, 0));
}

void copy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    prepare(n);
    for (auto _ : state) {
        copiar_para_tela(buffer);
        benchmark::ClobberMemory();
    }
}

void copy_floor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    prepare(n);
    for (auto _ : state) {
        if (n == 1)
            blit(buffer, screen, 0, 0, 0, 0, 800, 600);
        else
            stretch_blit(buffer, screen, 0, 0, 800, 600, 0, 0, 800 * n, 600 * n);
        benchmark::ClobberMemory();
    }
}

// Full screen on a 1920 x 1080 desktop: the picture at 1x in the middle, as
// before fitting, against the fitted 1440 x 1080 picture of today (the
// same for a 1366 x 768 desktop, fitted to 1024 x 768).
void copy_full_screen(benchmark::State& state)
{
    const bool fit = state.range(0) != 0;
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    prepare(1);
    destroy_bitmap(screen);
    screen = create_bitmap(w, h);
    definir_disposicao(disposicao(fit ? -2 : 1, true, w, h));
    for (auto _ : state) {
        copiar_para_tela(buffer);
        benchmark::ClobberMemory();
    }
    state.SetLabel(fit ? "fit" : "1x");
}

} // namespace

BENCHMARK(copy_full_screen)
    ->Args({0, 1920, 1080})
    ->Args({1, 1920, 1080})
    ->Args({0, 1366, 768})
    ->Args({1, 1366, 768})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(copy)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(copy_floor)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
