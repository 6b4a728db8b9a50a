// The play loop for a long run: both boats steered by a seeded random key
// script, the real drawing into the real back buffer, memory sampled as it
// goes. The loop is driven through its copy to the screen: each pass ends up
// in our blit, which passes the copy on, scripts the keys of the next pass
// and, after the last one, holds Escape.
//   robust_soak [PASSES [SEED]]   (run from the directory with Arquivos/)
#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "common/headless.h"
#include "platform/imagens.h"

namespace {

long passes_wanted = 20000;
long passes = 0;
std::mt19937 script;
std::vector<long> rss_kib;
long sample_every = 1000;

const int steering[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_W, KEY_S, KEY_A, KEY_D};

// Read without allocating: under AddressSanitizer freed blocks wait in a
// quarantine, so a stream opened per sample would itself look like growth.
long resident_kib()
{
    char text[128] = {};
    const int fd = open("/proc/self/statm", O_RDONLY);
    if (fd < 0)
        return 0;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    long size = 0, resident = 0;
    if (n <= 0 || std::sscanf(text, "%ld %ld", &size, &resident) != 2)
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Each steering key flips with a chance of one in eight a pass, so keys
// are held for runs of passes and often several at once, as players do.
void script_next_pass()
{
    for (int k : steering)
        if (script() % 8 == 0)
            key[k] = !key[k];
    if (passes >= passes_wanted)
        key[KEY_ESC] = 1;
}

} // namespace

using blit_fn = void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int);

// The copy itself is the library's and is passed on every 64th pass only:
// under AddressSanitizer its row copies cost more than the rest of a pass.
extern "C" void blit(BITMAP* from, BITMAP* to, int sx, int sy, int dx, int dy, int w, int h)
{
    static const auto real = reinterpret_cast<blit_fn>(dlsym(RTLD_NEXT, "blit"));
    if (passes % 64 == 0)
        real(from, to, sx, sy, dx, dy, w, h);
    ++passes;
    if (passes % sample_every == 0)
        rss_kib.push_back(resident_kib());
    script_next_pass();
}

// The one wait, after Escape, is of no interest here.
extern "C" void rest(unsigned int) {}

int main(int argc, char** argv)
{
    if (argc > 1)
        passes_wanted = std::atol(argv[1]);
    const unsigned seed = argc > 2 ? unsigned(std::atol(argv[2])) : 20240611u;
    script.seed(seed);
    sample_every = passes_wanted / 50 > 0 ? passes_wanted / 50 : 1;
    rss_kib.reserve(std::size_t(passes_wanted / sample_every) + 1);

    start_headless(32);
    screen = create_bitmap(800, 600);

    long growth = 0;
    {
        Jogo jogo;
        Jogador jogador;
        Jogador2 jogador2;
        jogo.Inicializar();
        const char* folhas[] = {"Arquivos//Imagens//Objeto1b.bmp",
                                "Arquivos//Imagens//Objeto2b.bmp"};
        Personagem* barcos[] = {&jogador, &jogador2};
        for (int i = 0; i < 2; ++i) {
            barcos[i]->setimg(carregar_imagem(folhas[i], 703, 359));
            barcos[i]->setbuffer(jogo.getbuffer());
            barcos[i]->seth(177);
            barcos[i]->setl(65);
            barcos[i]->setx(short(250 + 200 * i));
            barcos[i]->sety(250);
            barcos[i]->setvx(1);
            barcos[i]->setvy(1);
            barcos[i]->setsx(11);
            barcos[i]->setsy(5);
        }
        jogo.setjogadores(&jogador, &jogador2);

        script_next_pass();
        jogo.Iniciar();

        std::printf("soak: %ld passes, seed %u; boats at (%d, %d) and (%d, %d)\n", passes, seed,
                    jogador.getx(), jogador.gety(), jogador2.getx(), jogador2.gety());
        // The first tenth warms up; after it, resident memory stays put.
        const std::size_t warm = rss_kib.size() / 10;
        for (std::size_t i = warm; i < rss_kib.size(); ++i)
            if (rss_kib[i] - rss_kib[warm] > growth)
                growth = rss_kib[i] - rss_kib[warm];
        std::printf("soak: resident %ld KiB after warm-up, %ld KiB at the end, most growth %ld "
                    "KiB over %zu samples\n",
                    rss_kib.empty() ? 0 : rss_kib[warm], rss_kib.empty() ? 0 : rss_kib.back(),
                    growth, rss_kib.size());
    }
    destroy_bitmap(screen);

    if (passes != passes_wanted) {
        std::printf("soak: FAILED, %ld passes ran, %ld wanted\n", passes, passes_wanted);
        return 1;
    }
    if (std::getenv("SOAK_SAMPLES"))
        for (std::size_t i = 0; i < rss_kib.size(); ++i)
            std::printf("  after %ld passes: %ld KiB\n", long(i + 1) * sample_every, rss_kib[i]);
    if (growth > 1024) {
        std::printf("soak: FAILED, resident memory grew by %ld KiB\n", growth);
        return 1;
    }
    return 0;
}
