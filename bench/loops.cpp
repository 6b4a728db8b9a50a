// The cost of one pass of the play loop and of the root menu, headless, each
// beside its floor: the same library calls with the same arguments issued
// back to back with nothing of the game around them. A third figure, the
// memory floor, copies and clears the bytes a play pass must write.
//
// The real loops run unchanged. The seams record the library calls of each
// pass; at every copy to `screen` (a memory bitmap here) the benchmark issues
// the pass's recorded calls once more, straight to the library, and times
// both: game pass and floor alternate pass by pass, so that a busy machine
// slows both alike and their ratio holds. Escape ends the loop once the
// benchmark has had enough passes.

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <unistd.h>

#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"
#include "Principal.h"
#include "platform/folha_de_barco.h"
#include "platform/imagens.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"
#include "seams.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const sheet1 = "Arquivos//Imagens//Objeto1b.bmp";
const char* const sheet2 = "Arquivos//Imagens//Objeto2b.bmp";
using folha_de_barco::folha_h;
using folha_de_barco::folha_l;

// The game's objects wired as at start-up, at one colour depth, with a
// memory bitmap standing for the screen.
struct Rig {
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;
    Menu menu;
    BITMAP* screen_bmp = nullptr;
    // A second load of the sea, for the memory floor's source rows.
    BITMAP* sea = nullptr;

    explicit Rig(int depth)
    {
        set_color_depth(depth);
        screen_bmp = criar_buffer(800, 600);
        jogo.Inicializar();
        prepare(jogador, carregar_imagem(sheet1, folha_l, folha_h), 250);
        prepare(jogador2, carregar_imagem(sheet2, folha_l, folha_h), 450);
        menu.setbuffer(jogo.getbuffer());
        menu.setfundoraiz(carregar_imagem("Arquivos//Imagens//Menuraiz.bmp", 1, 1));
        menu.setfundocreditos(carregar_imagem("Arquivos//Imagens//Menucreditos.bmp", 1, 1));
        menu.setcursor(carregar_imagem(sheet1, folha_l, folha_h));
        menu.setjogo(&jogo);
        jogo.setjogadores(&jogador, &jogador2);
        sea = carregar_imagem("Arquivos//Imagens//mar.bmp", 800, 1800);
    }
    ~Rig()
    {
        destroy_bitmap(sea);
        destroy_bitmap(screen_bmp);
    }

    void prepare(Personagem& p, BITMAP* sheet, short x)
    {
        preparar_barco(p, sheet, jogo.getbuffer(), x);
    }
};

std::unique_ptr<Rig> rig32, rig16;

Rig& rig(int depth)
{
    Rig& r = depth == 16 ? *rig16 : *rig32;
    screen = r.screen_bmp;
    return r;
}

std::size_t bytes_per_pixel(BITMAP* b)
{
    return static_cast<std::size_t>((bitmap_color_depth(b) + 7) / 8);
}

// Drives a real loop from the blit seam: one benchmark iteration per pass,
// each followed by its floor, and Escape when the benchmark is done. Counts
// the heap allocations of the game's passes.
class Passes {
public:
    Passes(benchmark::State& state, BITMAP* buffer) : state_(state), recorder_(buffer)
    {
        key[KEY_ESC] = 0;
        seams::skip_rests(true);
        seams::watch_screen_blits(&Passes::on_blit, this);
    }
    ~Passes()
    {
        seams::watch_screen_blits(nullptr, nullptr);
        seams::skip_rests(false);
        key[KEY_ESC] = 0;
        const double n = static_cast<double>(passes_);
        if (passes_ == 0 || floor_.count() <= 0) {
            state_.SkipWithError("the loop made no steady pass");
            return;
        }
        state_.counters["pass_ms"] = game_.count() * 1e3 / n;
        state_.counters["floor_ms"] = floor_.count() * 1e3 / n;
        state_.counters["ratio"] = game_.count() / floor_.count();
        state_.counters["allocs_per_pass"] = static_cast<double>(allocs_) / n;
        state_.counters["calls_per_pass"] = static_cast<double>(calls_) / n;
    }

private:
    static void on_blit(void* self) { static_cast<Passes*>(self)->pass(); }

    void pass()
    {
        const auto game_end = Clock::now();
        const std::uint64_t allocs_now = seams::allocations();
        recorder_.recording(false);
        // The first copy ends a partial pass: everything after the Escape
        // test, nothing before it. Timing starts from there.
        if (started_) {
            game_ += game_end - game_start_;
            allocs_ += allocs_now - allocs_start_;
            calls_ += recorder_.size();
            ++passes_;
            const auto floor_start = Clock::now();
            recorder_.replay();
            floor_ += Clock::now() - floor_start;
        }
        started_ = true;
        recorder_.forget();
        if (!state_.KeepRunning())
            key[KEY_ESC] = 1;
        recorder_.recording(true);
        allocs_start_ = seams::allocations();
        game_start_ = Clock::now();
    }

    benchmark::State& state_;
    seams::Recorder recorder_;
    bool started_ = false;
    std::int64_t passes_ = 0;
    std::uint64_t allocs_ = 0, allocs_start_ = 0;
    std::size_t calls_ = 0;
    Clock::time_point game_start_;
    std::chrono::duration<double> game_{0}, floor_{0};
};

void play(benchmark::State& state, int depth)
{
    Rig& r = rig(depth);
    Passes passes(state, r.jogo.getbuffer());
    r.jogo.Iniciar();
}

void menu(benchmark::State& state, int depth)
{
    Rig& r = rig(depth);
    // Pointer parked outside every hot zone, no key down.
    mouse_x = 700;
    mouse_y = 40;
    mouse_b = 0;
    Passes passes(state, r.jogo.getbuffer());
    r.menu.Raiz();
}

double thread_cpu_s()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU time of a play pass, back to back (0) or paced at so many passes
// a second: the pass is the same, but one that follows a sleep finds the
// caches and the core as the sleep left them.
void paced_play(benchmark::State& state)
{
    struct Count {
        benchmark::State& state;
        std::int64_t passes = -1;
        double first = 0, last = 0;
    } c{state};
    Rig& r = rig(32);
    definir_opcoes({.fps = static_cast<int>(state.range(0))});
    key[KEY_ESC] = 0;
    seams::skip_rests(true);
    seams::watch_screen_blits(
        [](void* p) {
            Count& c = *static_cast<Count*>(p);
            c.last = thread_cpu_s();
            if (++c.passes == 0)
                c.first = c.last;
            if (!c.state.KeepRunning())
                key[KEY_ESC] = 1;
        },
        &c);
    r.jogo.Iniciar();
    seams::watch_screen_blits(nullptr, nullptr);
    seams::skip_rests(false);
    definir_opcoes({});
    key[KEY_ESC] = 0;
    if (c.passes > 0)
        state.counters["cpu_ms_per_pass"] = (c.last - c.first) * 1e3 / static_cast<double>(c.passes);
}

// The bytes a play pass must write: the sea into the back buffer, the back
// buffer onto the screen, and the clear.
void memory_floor(benchmark::State& state, int depth)
{
    Rig& r = rig(depth);
    BITMAP* buffer = r.jogo.getbuffer();
    const std::size_t bytes = 800u * 600u * bytes_per_pixel(buffer);
    for (auto _ : state) {
        std::memcpy(buffer->line[0], r.sea->line[1200], bytes);
        std::memcpy(screen->line[0], buffer->line[0], bytes);
        std::memset(buffer->line[0], 0, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 3 * bytes));
}

// The start-up's pictures: the back buffer and the six loads, as the game
// makes them, and the library's part of that work alone.
const struct {
    const char* path;
    int minl, minh;
} loads[] = {{"Arquivos//Imagens//mar.bmp", 1, 1},
             {sheet1, folha_l, folha_h},
             {sheet2, folha_l, folha_h},
             {"Arquivos//Imagens//Menuraiz.bmp", 1, 1},
             {"Arquivos//Imagens//Menucreditos.bmp", 1, 1},
             {sheet1, folha_l, folha_h}};

void start_loads(benchmark::State& state)
{
    set_color_depth(32);
    for (auto _ : state) {
        BITMAP* made[7] = {criar_buffer(800, 600)};
        for (int i = 0; i < 6; ++i)
            made[i + 1] = carregar_imagem(loads[i].path, loads[i].minl, loads[i].minh);
        for (BITMAP* b : made)
            destroy_bitmap(b);
    }
}

void start_loads_floor(benchmark::State& state)
{
    set_color_depth(32);
    for (auto _ : state) {
        BITMAP* made[7] = {create_bitmap(800, 600)};
        clear_bitmap(made[0]);
        for (int i = 0; i < 6; ++i)
            made[i + 1] = load_bitmap(loads[i].path, nullptr);
        for (BITMAP* b : made)
            destroy_bitmap(b);
    }
}

// Memory bitmaps of the library are one block, row after row; the memory
// floor depends on it.
bool contiguous(BITMAP* b)
{
    const std::ptrdiff_t pitch = b->line[1] - b->line[0];
    return b->h < 2 || (pitch == static_cast<std::ptrdiff_t>(b->w * bytes_per_pixel(b)) &&
                        b->line[b->h - 1] - b->line[0] == pitch * (b->h - 1));
}

// The counter must see both kinds of allocation, or its zero means nothing.
bool counter_works()
{
    const std::uint64_t before = seams::allocations();
    void* p = std::malloc(64);
    benchmark::DoNotOptimize(p);
    std::free(p);
    int* q = new int(1);
    benchmark::DoNotOptimize(q);
    delete q;
    return seams::allocations() - before == 2;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef BARCOS_RUN_DIR
    // The pictures lie below the build tree, the game's run directory.
    if (chdir(BARCOS_RUN_DIR) != 0) {
        std::perror(BARCOS_RUN_DIR);
        return 1;
    }
#endif
    install_allegro(SYSTEM_NONE, &errno, atexit);
    if (!counter_works()) {
        std::fprintf(stderr, "bench_loops: the allocation counter sees nothing\n");
        return 1;
    }
    try {
        rig32 = std::make_unique<Rig>(32);
        rig16 = std::make_unique<Rig>(16);
    } catch (const ImagemInvalida&) {
        return 1;
    }
    for (Rig* r : {rig32.get(), rig16.get()}) {
        if (!contiguous(r->jogo.getbuffer()) || !contiguous(r->screen_bmp) ||
            !contiguous(r->sea)) {
            std::fprintf(stderr, "bench_loops: memory bitmaps are not one block\n");
            return 1;
        }
    }

    using Fn = void (*)(benchmark::State&, int);
    const struct {
        const char* name;
        Fn fn;
    } figures[] = {{"play", play}, {"menu", menu}, {"memory_floor", memory_floor}};
    for (int depth : {32, 16}) {
        for (const auto& f : figures) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/%d", f.name, depth);
            benchmark::RegisterBenchmark(name, f.fn, depth);
        }
    }
    for (int fps : {0, 200})
        benchmark::RegisterBenchmark("paced_play", paced_play)->Arg(fps)->Iterations(200);
    benchmark::RegisterBenchmark("start_loads/32", start_loads)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start_loads_floor/32", start_loads_floor)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Released while the library still runs, before its exit routine.
    rig16.reset();
    rig32.reset();
    return 0;
}
