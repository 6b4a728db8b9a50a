// Recorded sessions: what recording costs a play pass, how large a file a
// minute of play makes, and how fast --verify reruns a session.
//
// The inputs come from a script that plays as two players steering all the
// time: each holds one of its directions and changes to another every 20 to
// 80 passes (a tenth to two fifths of a second at 200 passes a second),
// now and then with a second key down too.
//
// - record_cost/plain and /recorded: a play pass of the real loop with the
//   real pictures at 32 bits, its inputs from the script, and the same with
//   the recorder between the script and the game, writing to /dev/null as
//   it writes to a file (summary after every pass, the disk every half
//   second). One benchmark iteration per pass.
// - recorder_alone: the recorder's own work in a play pass (its command,
//   the summary, the encoding), with no game around it.
// - pass_data_10min: the writer alone, fed 120,000 passes of the script's
//   commands (ten minutes at 200 passes a second) and writing a block every
//   100 passes, as the recorder does every half second at that pace: the
//   bytes of the commands, of the summaries and of the framing, apart.
// - verify_10min: records ten minutes of play at 200 passes a second (the
//   menu, 120,000 passes of the game, the menu again) through the game's
//   own loops, headless, then runs `barcos --verify` on the file: the size
//   of the file, and the passes a second that --verify reports.

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Principal.h"
#include "settings/ajustes.h"
#include "platform/espera.h"
#include "sessions/gravador.h"
#include "platform/imagens.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "sessions/escritor.h"
#include "seams.h"

namespace {

class Roteiro : public Fonte {
public:
    // Escape in the game once it has run `passadas` passes (0: when told).
    explicit Roteiro(long passadas = 0) : limite(passadas) {}

    bool parar = false;

    void passada(Laco l) override
    {
        laco = l;
        if (l != Laco::JOGO)
            return;
        if (limite && ++no_jogo >= limite)
            parar = true;
        for (Jogador& j : jogadores)
            if (--j.falta <= 0) {
                j.tecla = static_cast<int>(sorte() % 4);
                j.segunda = sorte() % 5 == 0 ? static_cast<int>(sorte() % 4) : -1;
                j.falta = 20 + static_cast<int>(sorte() % 61);
            }
    }

    bool acao(Acao a) override
    {
        const int i = static_cast<int>(a);
        switch (a) {
        case Acao::ESC: return laco == Laco::JOGO ? parar : jogou;
        case Acao::ENTER:
            if (laco != Laco::RAIZ || jogou)
                return false;
            jogou = true;
            return true;
        case Acao::MENU_CIMA:
        case Acao::MENU_BAIXO: return false;
        default: break;
        }
        const Jogador& j = jogadores[(i - static_cast<int>(Acao::J1_CIMA)) / 4];
        const int d = (i - static_cast<int>(Acao::J1_CIMA)) % 4;
        return d == j.tecla || d == j.segunda;
    }

    int ponteiro_x() override { return 700; }
    int ponteiro_y() override { return 40; }
    bool botao() override { return false; }
    bool saida() override { return false; }

private:
    struct Jogador {
        int tecla = 0, segunda = -1, falta = 0;
    };
    Jogador jogadores[2];
    std::mt19937 sorte{19};
    Laco laco = Laco::RAIZ;
    long limite;
    long no_jogo = 0;
    bool jogou = false;
};

// The game's objects wired as the program wires them.
struct Objetos {
    Menu menu;
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;
    Objetos() { montar_jogo(menu, jogo, jogador, jogador2); }
};

std::unique_ptr<Objetos> reais;
BITMAP* tela = nullptr;

std::string ajustes_de_200() { return escrever_ajustes(Opcoes{.fps = 200}); }

void record_cost(benchmark::State& state, bool gravando)
{
    screen = tela;
    Roteiro roteiro;
    std::FILE* nulo = std::fopen("/dev/null", "wb");
    Escritor escritor(nulo, "/dev/null", BARCOS_VERSION, ajustes_de_200());
    Gravador gravador(escritor, roteiro);
    usar_fonte(gravando ? static_cast<Fonte*>(&gravador) : &roteiro);
    struct Contexto {
        benchmark::State& state;
        Roteiro& roteiro;
    } c{state, roteiro};
    seams::skip_rests(true);
    seams::watch_screen_blits(
        [](void* p) {
            auto& c = *static_cast<Contexto*>(p);
            if (!c.state.KeepRunning())
                c.roteiro.parar = true;
        },
        &c);
    reais->jogo.Tela1();
    seams::watch_screen_blits(nullptr, nullptr);
    seams::skip_rests(false);
    if (gravando)
        gravador.terminar();
    usar_fonte(nullptr);
}

void recorder_alone(benchmark::State& state)
{
    Roteiro roteiro;
    std::FILE* nulo = std::fopen("/dev/null", "wb");
    Escritor escritor(nulo, "/dev/null", BARCOS_VERSION, ajustes_de_200());
    Gravador g(escritor, roteiro);
    // A play pass's questions: Escape, the request to leave, then each
    // player's directions up to the first held; the recorder asks its
    // source every question once as the pass begins.
    for (auto _ : state) {
        g.passada(Laco::JOGO);
        benchmark::DoNotOptimize(g.acao(Acao::ESC));
        benchmark::DoNotOptimize(g.saida());
        for (const Direcoes& d : {direcoes_j1, direcoes_j2})
            for (Acao a : {d.cima, d.baixo, d.direita, d.esquerda})
                if (g.acao(a))
                    break;
    }
    g.terminar();
}

void pass_data_10min(benchmark::State& state)
{
    for (auto _ : state) {
        Roteiro roteiro;
        roteiro.passada(Laco::RAIZ);
        benchmark::DoNotOptimize(roteiro.acao(Acao::ENTER)); // into the game
        std::FILE* nulo = std::fopen("/dev/null", "wb");
        Escritor escritor(nulo, "/dev/null", BARCOS_VERSION, ajustes_de_200());
        std::uint64_t resumo = 1;
        for (int i = 1; i <= 120000; ++i) {
            roteiro.passada(Laco::JOGO);
            escritor.passada(ler_comando(roteiro), resumo *= 0x9e3779b97f4a7c15ull);
            if (i % 100 == 0)
                escritor.descarregar();
        }
        escritor.terminar(resumo);
        state.counters["commands_KiB"] = static_cast<double>(escritor.bytes_de_comandos()) / 1024;
        state.counters["summaries_KiB"] = static_cast<double>(escritor.bytes_de_resumos()) / 1024;
        state.counters["framing_KiB"] = static_cast<double>(escritor.bytes_de_moldura()) / 1024;
    }
}

void verify_10min(benchmark::State& state)
{
    const std::string caminho = "/tmp/barcos-bench-" + std::to_string(getpid()) + ".rec";
    for (auto _ : state) {
        state.PauseTiming();
        // Headless and blank, as --verify runs: the file is the same.
        set_color_depth(8);
        BITMAP* ponto = create_bitmap(1, 1);
        screen = ponto;
        imagens_em_branco(true);
        ligar_esperas(false);
        {
            Objetos o;
            std::FILE* f = std::fopen(caminho.c_str(), "wb");
            Escritor escritor(f, caminho, BARCOS_VERSION, ajustes_de_200());
            Roteiro roteiro(120000);
            Gravador gravador(escritor, roteiro);
            usar_fonte(&gravador);
            o.menu.Iniciar();
            gravador.terminar();
            usar_fonte(nullptr);
            if (escritor.falhou())
                state.SkipWithError(escritor.erro().c_str());
            state.counters["passes"] = escritor.passadas();
        }
        imagens_em_branco(false);
        ligar_esperas(true);
        destroy_bitmap(ponto);
        set_color_depth(32);
        struct stat st{};
        stat(caminho.c_str(), &st);
        state.counters["file_KiB"] = static_cast<double>(st.st_size) / 1024;
        state.counters["KiB_per_minute"] = static_cast<double>(st.st_size) / 1024 / 10;
        state.ResumeTiming();

        const auto inicio = std::chrono::steady_clock::now();
        std::FILE* p = popen(("'" BARCOS_PROGRAM "' --verify '" + caminho + "' 2>&1").c_str(), "r");
        char linha[256] = {};
        const bool leu = p && std::fgets(linha, sizeof linha, p);
        const int status = p ? pclose(p) : -1;
        const std::chrono::duration<double> tempo = std::chrono::steady_clock::now() - inicio;
        unsigned long n = 0;
        double taxa = 0;
        char resumo[32];
        if (!leu || status != 0 ||
            std::sscanf(linha, "verified %lu passes, final state %31[0-9a-f], %lf passes a second",
                        &n, resumo, &taxa) != 3) {
            state.SkipWithError(("--verify said: " + std::string(linha)).c_str());
            break;
        }
        state.counters["verify_passes_per_s"] = taxa;
        state.counters["verify_process_s"] = tempo.count();
    }
    std::remove(caminho.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (chdir(BARCOS_RUN_DIR) != 0) {
        std::perror(BARCOS_RUN_DIR);
        return 1;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    try {
        tela = criar_buffer(800, 600);
        reais = std::make_unique<Objetos>();
    } catch (const ImagemInvalida&) {
        return 1;
    }
    benchmark::RegisterBenchmark("record_cost/plain", record_cost, false);
    benchmark::RegisterBenchmark("record_cost/recorded", record_cost, true);
    benchmark::RegisterBenchmark("recorder_alone", recorder_alone);
    benchmark::RegisterBenchmark("pass_data_10min", pass_data_10min)->Iterations(1);
    benchmark::RegisterBenchmark("verify_10min", verify_10min)
        ->Iterations(1)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reais.reset();
    destroy_bitmap(tela);
    return 0;
}
