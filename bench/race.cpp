// The race's costs: the computer's time per pass, --simulate's races a
// second, and a pass of the race's loop against a pass of free sailing,
// both headless with the real pictures, the copy to a memory screen and
// two computer players at the keys.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "Principal.h"
#include "race_screen/fonte_do_computador.h"
#include "race_screen/simulacao.h"
#include "race_screen/tela_da_regata.h"
#include "Jogo.h"
#include "platform/imagens.h"
#include "state/passo.h"
#include "state/passo_da_regata.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"

namespace {

const int dois_computadores[2] = {5, 1};

// The state of every pass of a whole race between two computers.
struct Visto {
    Regata r;
    Barco barcos[2];
    Mar mar;
};
std::vector<Visto> passes_de_uma_regata()
{
    std::vector<Visto> todas;
    Estado e = estado_inicial({});
    e.regras.regata = true;
    e.tela = Tela::JOGO;
    largada(e.regata, 7, e.barcos, e.mar);
    while (!e.regata.terminada) {
        todas.push_back({e.regata, {e.barcos[0], e.barcos[1]}, e.mar});
        Comando c;
        for (int j = 0; j < 2; ++j)
            c.jogador[j] = parte_de(pilotar(vista_de(j + 1, e.barcos, e.mar, &e.regata, false),
                                            dois_computadores[j]));
        passo(e, c);
    }
    return todas;
}

// A computer player's whole work of a pass: what it sees (each key's
// outcome run on copies) and what it holds.
void computer(benchmark::State& state)
{
    static const std::vector<Visto> vistas = passes_de_uma_regata();
    const int nivel = static_cast<int>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        const Visto& v = vistas[i];
        benchmark::DoNotOptimize(pilotar(vista_de(1, v.barcos, v.mar, &v.r, false), nivel));
        i = i + 1 == vistas.size() ? 0 : i + 1;
    }
}

void simulate(benchmark::State& state)
{
    Simulacao s(dois_computadores, Regras{});
    int curso = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.correr(curso++).passadas);
    state.counters["races_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The keys of a benchmark's loop: the computer steers both boats; Escape
// once the benchmark has had its passes, Enter on a race's result. The
// first passes, the race's count-down, are not timed: a race is mostly
// sailing.
class Chaves : public Fonte {
public:
    explicit Chaves(benchmark::State& s) : state(s) {}
    void passada(Laco laco) override
    {
        if (laco != Laco::JOGO)
            return;
        if (antes == sem_tempo) {
            fim = !state.KeepRunning();
            state.PauseTiming();
        }
        if (antes > 0) {
            if (--antes == 0)
                state.ResumeTiming();
            return;
        }
        fim = !state.KeepRunning();
    }
    bool acao(Acao a) override { return a == Acao::ESC ? fim : a == Acao::ENTER; }
    int ponteiro_x() override { return 0; }
    int ponteiro_y() override { return 0; }
    bool botao() override { return false; }
    bool saida() override { return false; }

private:
    static constexpr int sem_tempo = 800;
    benchmark::State& state;
    int antes = sem_tempo;
    bool fim = false;
};

struct Jogo4 {
    Menu menu;
    Jogo jogo;
    Jogador j1;
    Jogador2 j2;
    Jogo4() { montar_jogo(menu, jogo, j1, j2); }
};

void pass(benchmark::State& state, bool regata)
{
    Opcoes o;
    o.regata = regata;
    o.computador[0] = 3;
    o.computador[1] = 1;
    o.recordes = false;
    o.curso = 7;
    definir_opcoes(o);
    static MemoriaDasRegatas regatas;
    contexto().laco_da_regata = [](RostoDoJogo& j) { correr_regatas(regatas, j); };
    static std::unique_ptr<Jogo4> jogo;
    if (!jogo)
        jogo = std::make_unique<Jogo4>();
    Chaves chaves(state);
    FonteDoComputador computador(chaves, o.computador);
    usar_fonte(&computador);
    // The race's lines go nowhere, the benchmark's own where they went.
    std::fflush(stdout);
    const int saida = dup(1);
    const int nada = open("/dev/null", O_WRONLY);
    dup2(nada, 1);
    jogo->jogo.Iniciar();
    std::fflush(stdout);
    dup2(saida, 1);
    close(saida);
    close(nada);
    usar_fonte(nullptr);
    definir_opcoes({});
}

void race_pass(benchmark::State& state) { pass(state, true); }
void free_pass(benchmark::State& state) { pass(state, false); }

} // namespace

int main(int argc, char** argv)
{
    if (chdir(BARCOS_RUN_DIR) != 0) {
        std::perror(BARCOS_RUN_DIR);
        return 1;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    screen = create_bitmap(800, 600);
    benchmark::RegisterBenchmark("computer", computer)->Arg(1)->Arg(3)->Arg(5);
    benchmark::RegisterBenchmark("simulate", simulate)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("race_pass", race_pass)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("free_pass", free_pass)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
