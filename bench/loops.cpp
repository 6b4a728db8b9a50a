// The cost of one pass of the play loop and of the root menu, headless, each
// beside its floor: the same library calls with the same arguments issued
// back to back with nothing of the game around them. A third figure, the
// memory floor, copies and clears the bytes a play pass must write.
//
// The real loops run unchanged: the blit seam sees every copy to `screen`
// (a memory bitmap here), ends one benchmark iteration there and presses
// Escape once the benchmark has had enough passes.

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"
#include "imagens.h"
#include "seams.h"

namespace {

const char* const folha1 = "Arquivos//Imagens//Objeto1b.bmp";
const char* const folha2 = "Arquivos//Imagens//Objeto2b.bmp";

// The game's objects wired as at start-up, at one colour depth, with a
// memory bitmap standing for the screen.
struct Mesa {
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;
    Menu menu;
    BITMAP* tela = nullptr;
    // A second load of the sea, for the floor: the game keeps its own copy
    // out of reach.
    BITMAP* mar = nullptr;
    BITMAP* fundoraiz = nullptr;
    BITMAP* cursor = nullptr;

    explicit Mesa(int depth)
    {
        set_color_depth(depth);
        tela = criar_buffer(800, 600);
        jogo.Inicializar();
        prepare(jogador, carregar_imagem(folha1, 703, 359), 250);
        prepare(jogador2, carregar_imagem(folha2, 703, 359), 450);
        fundoraiz = carregar_imagem("Arquivos//Imagens//Menuraiz.bmp", 1, 1);
        cursor = carregar_imagem(folha1, 703, 359);
        menu.setbuffer(jogo.getbuffer());
        menu.setfundoraiz(fundoraiz);
        menu.setfundocreditos(carregar_imagem("Arquivos//Imagens//Menucreditos.bmp", 1, 1));
        menu.setcursor(cursor);
        menu.setjogo(&jogo);
        jogo.setjogadores(&jogador, &jogador2);
        mar = carregar_imagem("Arquivos//Imagens//mar.bmp", 800, 1800);
    }
    ~Mesa()
    {
        destroy_bitmap(mar);
        destroy_bitmap(tela);
    }

    void prepare(Personagem& p, BITMAP* folha, short x)
    {
        p.setimg(folha);
        p.setbuffer(jogo.getbuffer());
        p.seth(177);
        p.setl(65);
        p.setx(x);
        p.sety(250);
        p.setvx(1);
        p.setvy(1);
        p.setsx(11);
        p.setsy(5);
    }
};

std::unique_ptr<Mesa> mesa32, mesa16;

std::size_t bytes_per_pixel(BITMAP* b)
{
    return static_cast<std::size_t>((bitmap_color_depth(b) + 7) / 8);
}

Mesa& mesa(int depth)
{
    Mesa& m = depth == 16 ? *mesa16 : *mesa32;
    screen = m.tela;
    return m;
}

// Drives a real loop from the blit seam: one benchmark iteration per pass,
// from one copy to the screen to the next, and Escape when the benchmark is
// done. Counts the heap allocations made between the first and last copy.
struct Passes {
    benchmark::State& state;
    bool started = false;
    std::uint64_t first = 0, last = 0;

    explicit Passes(benchmark::State& s) : state(s)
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
        const auto n = state.iterations();
        state.counters["allocs_per_pass"] =
            n ? static_cast<double>(last - first) / static_cast<double>(n) : 0.0;
    }

    static void on_blit(void* self)
    {
        auto& p = *static_cast<Passes*>(self);
        const std::uint64_t now = seams::allocations();
        if (!p.started) {
            p.started = true;
            p.first = now;
        }
        p.last = now;
        if (!p.state.KeepRunning())
            key[KEY_ESC] = 1;
    }
};

void play_pass(benchmark::State& state, int depth)
{
    Mesa& m = mesa(depth);
    Passes passes(state);
    m.jogo.Iniciar();
}

void play_floor(benchmark::State& state, int depth)
{
    Mesa& m = mesa(depth);
    BITMAP* buffer = m.jogo.getbuffer();
    Personagem& a = m.jogador;
    Personagem& b = m.jogador2;
    for (auto _ : state) {
        draw_sprite(buffer, m.mar, 0, -1200);
        masked_stretch_blit(a.getimg(), buffer, a.getsx(), a.getsy(), 2 * a.getl(),
                            2 * a.geth(), a.getx(), a.gety(), a.getl(), a.geth());
        masked_stretch_blit(b.getimg(), buffer, b.getsx(), b.getsy(), 2 * b.getl(),
                            2 * b.geth(), b.getx(), b.gety(), b.getl(), b.geth());
        seams::real_blit(buffer, screen, 0, 0, 0, 0, 800, 600);
        clear_bitmap(buffer);
    }
}

// The bytes a play pass must write: the sea into the back buffer, the back
// buffer onto the screen, and the clear.
void memory_floor(benchmark::State& state, int depth)
{
    Mesa& m = mesa(depth);
    BITMAP* buffer = m.jogo.getbuffer();
    const std::size_t bytes = 800u * 600u * bytes_per_pixel(buffer);
    for (auto _ : state) {
        std::memcpy(buffer->line[0], m.mar->line[1200], bytes);
        std::memcpy(screen->line[0], buffer->line[0], bytes);
        std::memset(buffer->line[0], 0, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 3 * bytes));
}

void menu_pass(benchmark::State& state, int depth)
{
    Mesa& m = mesa(depth);
    // Pointer parked outside every hot zone, no key down.
    mouse_x = 700;
    mouse_y = 40;
    mouse_b = 0;
    Passes passes(state);
    m.menu.Raiz();
}

void menu_floor(benchmark::State& state, int depth)
{
    Mesa& m = mesa(depth);
    BITMAP* buffer = m.jogo.getbuffer();
    for (auto _ : state) {
        draw_sprite(buffer, m.fundoraiz, 0, 0);
        masked_stretch_blit(m.cursor, buffer, 348, 154, 354, 130, 153, 275, 111, 40);
        seams::real_blit(buffer, screen, 0, 0, 0, 0, 800, 600);
        clear_bitmap(buffer);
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
        mesa32 = std::make_unique<Mesa>(32);
        mesa16 = std::make_unique<Mesa>(16);
    } catch (const ImagemInvalida&) {
        return 1;
    }
    for (Mesa* m : {mesa32.get(), mesa16.get()}) {
        if (!contiguous(m->jogo.getbuffer()) || !contiguous(m->tela) || !contiguous(m->mar)) {
            std::fprintf(stderr, "bench_loops: memory bitmaps are not one block\n");
            return 1;
        }
    }

    using Fn = void (*)(benchmark::State&, int);
    const struct {
        const char* name;
        Fn fn;
    } figures[] = {{"play_pass", play_pass},
                   {"play_floor", play_floor},
                   {"memory_floor", memory_floor},
                   {"menu_pass", menu_pass},
                   {"menu_floor", menu_floor}};
    for (int depth : {32, 16}) {
        for (const auto& f : figures) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/%d", f.name, depth);
            benchmark::RegisterBenchmark(name, f.fn, depth);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Released while the library still runs, before its exit routine.
    mesa16.reset();
    mesa32.reset();
    return 0;
}
