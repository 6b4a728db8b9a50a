#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <optional>

#include "Principal.h"
#include "platform/pastas.h"
#include "settings/configuracao.h"
#include "icone_xpm.h"
#include "sessions/arquivo_de_gravacao.h"
#include "race_screen/arquivo_de_recordes.h"
#include "race_screen/fonte_do_computador.h"
#include "race_screen/simulacao.h"
#include "race_rules/curso.h"
#include "sessions/gravador.h"
#include "platform/imagens.h"
#include "platform/janela.h"
#include "platform/sistema.h"
#include "settings/linha_de_comando.h"
#include "net/partida_em_rede.h"
#include "settings/opcoes.h"
#include "settings/citacao.h"
#include "sessions/reproducao.h"
#include "sessions/verificacao.h"
#include "sessions/escritor.h"
#include "sessions/regras_no_resumo.h"
#include "sound/tocador.h"
#include "loop/contexto.h"
#ifdef BARCOS_ONLINE
#include "online/partida_pelo_salao.h"
#endif
#include "race_screen/quadro_de_recordes.h"
#include "loop/passadas.h"
#include "race_screen/tela_da_regata.h"
#include "platform/servidor_x.h"
#include "platform/sinais.h"
#include "platform/tela.h"

namespace {

// The settings of the configuration file and of the command line, the
// command line's last; nothing of the file with --no-config. Faults are
// told one a line. `de_onde`: which file they came from, as a comment line
// for --print-config.
bool ler_ajustes(const Pedido& pedido, Opcoes& opcoes, std::string& de_onde)
{
    de_onde = "# no configuration file (--no-config)\n";
    std::vector<Definicao> definicoes;
    std::vector<std::string> erros;
    std::string nome;
    if (!pedido.sem_configuracao) {
        const bool exigido = !pedido.configuracao.empty();
        const auto caminho = exigido ? std::optional<std::string>(pedido.configuracao)
                                     : caminho_da_configuracao(pasta_de_configuracao(),
                                                               pasta_de_casa());
        de_onde = "# no configuration file: no folder for it (no home)\n";
        if (caminho) {
            struct stat info;
            de_onde = ::stat(caminho->c_str(), &info) == 0 ? "# read from " + citar(*caminho) + "\n"
                                                          : "# no configuration file at " + citar(*caminho) + "\n";
            nome = citar(*caminho);
            Configuracao c = ler_arquivo_de_configuracao(*caminho, exigido);
            definicoes = std::move(c.definicoes);
            erros = std::move(c.erros);
        }
    }
    definicoes.insert(definicoes.end(), pedido.definicoes.begin(), pedido.definicoes.end());
    Ajustes a = resolver(definicoes);
    erros = em_ordem(nome, std::move(erros), a.erros);
    for (const std::string& e : erros)
        std::fprintf(stderr, "barcos: %s\n", e.c_str());
    opcoes = a.opcoes;
    return erros.empty();
}

} // namespace

int main(int argc, char* argv[])
{
    preparar_sistema();
    // Read before the library starts: help, version, the settings and
    // usage errors need no display.
    const Pedido pedido = ler_linha_de_comando(argc, argv);
    switch (pedido.acao) {
    case Pedido::AJUDA:
        std::fputs(texto_de_ajuda(), stdout);
        return 0;
    case Pedido::VERSAO:
        std::fputs(texto_de_versao(), stdout);
        return 0;
    case Pedido::ERRO:
        std::fprintf(stderr, "%s\n", pedido.erro.c_str());
        return 2;
    case Pedido::JOGAR:
    case Pedido::MOSTRAR_AJUSTES:
        break;
    }
    sair_sem_servidor_x(status_sem_x);
    // What this run sets up, in use until main returns.
    Contexto programa;
    const EmUso em_uso(programa);
    // The sound hears the passes shown, whoever plays them (it checks its option).
    Tocador tocador;
    programa.ao_mostrar = [&tocador] { soar(tocador); };
    // A game with --regatta is a race, played or replayed (a net game
    // keeps its own memory of races).
    MemoriaDasRegatas regatas;
    programa.laco_da_regata = [&regatas](RostoDoJogo& jogo) { correr_regatas(regatas, jogo); };
    programa.recordes = [&regatas](BITMAP* buffer, bool primeira) { desenhar_recordes(regatas, buffer, primeira); };
    // A recorded session brings its own settings; the command line's
    // settings of presentation may change how a replay shows it.
    if (!pedido.verificar.empty() && pedido.acao == Pedido::JOGAR)
        return verificar_sessao(pedido.verificar, pedido.teste_de_sincronia);
    if (!pedido.reproduzir.empty() && pedido.acao == Pedido::JOGAR) {
        int status = reproduzir_sessao(pedido.reproduzir, pedido.definicoes);
        // A switch that lost the screen is what stopped the replay.
        if (tela_perdida())
            status = status_troca;
        terminar_pelo_sinal();
        return status;
    }
    Opcoes opcoes;
    std::string de_onde;
    if (!ler_ajustes(pedido, opcoes, de_onde))
        return 2;
    if (pedido.acao == Pedido::MOSTRAR_AJUSTES) {
        // The header, then which file was read, then the settings.
        std::string texto = escrever_ajustes(opcoes);
        texto.insert(texto.find('\n') + 1, de_onde);
        std::fputs(texto.c_str(), stdout);
        return 0;
    }
    if (pedido.simular) {
        // Alone (--ghost) one computer sails.
        if (!opcoes.regata || !opcoes.computador[0] || (!opcoes.computador[1] && !opcoes.fantasma)) {
            std::fprintf(stderr, "barcos: option '--simulate' needs '--regatta' and two computer "
                                 "players ('--computer 1 --computer 2'; with '--ghost', '--computer 1') "
                                 "(try 'barcos --help')\n");
            return 2;
        }
        definir_opcoes(opcoes);
        return simular_regatas(opcoes.curso ? opcoes.curso : menor_curso,
                               pedido.corridas ? pedido.corridas : 1);
    }
    // A race with no course given draws one here, before any pass: the
    // settings a recording keeps name it.
    if (opcoes.regata && !opcoes.curso) {
        std::random_device aleatorio;
        std::seed_seq semente{aleatorio(), static_cast<unsigned>(std::time(nullptr))};
        std::mt19937 gerador(semente);
        opcoes.curso = std::uniform_int_distribution<int>(menor_curso, maior_curso)(gerador);
    }
    // --computer P:auto starts where the records left it.
    const bool automatico = opcoes.computador_auto[0] || opcoes.computador_auto[1];
    if (opcoes.regata && opcoes.recordes && automatico)
        if (const auto caminho =
                caminho_dos_recordes(pasta_de_estado(), pasta_de_casa()))
            if (const int n = recordes_do_arquivo(*caminho).automatico)
                for (int j = 0; j < 2; ++j)
                    if (opcoes.computador_auto[j])
                        opcoes.computador[j] = n;
    definir_opcoes(opcoes);
    usar_icone(icone_xpm);
    if (pedido.rede.papel != Pedido::Rede::NENHUM) {
        if (opcoes.fantasma) {
            std::fprintf(stderr, "barcos: option '--ghost' races one player alone: it does not go "
                                 "with network play (try 'barcos --help')\n");
            return 2;
        }
        int status = 0;
        if (!pedido.rede.salao.empty()) {
#ifdef BARCOS_ONLINE
            status = jogar_pelo_salao(pedido, opcoes);
#else
            std::fprintf(stderr, "barcos: option '--lobby': this build has no online play\n");
            return 2;
#endif
        } else {
            status = jogar_pela_rede(pedido, opcoes);
        }
        terminar_pelo_sinal();
        return status;
    }

    // The computer's players answer over the live keys.
    std::optional<FonteDoComputador> computador;
    if (opcoes.computador[0] || opcoes.computador[1]) {
        computador.emplace(fonte_ao_vivo(), opcoes.computador);
        usar_fonte(&*computador);
    }

    // Recording: the live answers pass through the recorder. The header is
    // written now, so that a place that takes no bytes is refused before any
    // window opens; the file takes its name at the game's first pass.
    ArquivoDeGravacao arquivo;
    std::optional<Escritor> escritor;
    std::optional<Gravador> gravador;
    bool falha_ao_confirmar = false;
    if (!pedido.gravar.empty()) {
        std::string erro;
        if (!arquivo.abrir(pedido.gravar, pedido.forcar, erro)) {
            std::fprintf(stderr, "barcos: %s\n", erro.c_str());
            return status_gravacao;
        }
        escritor.emplace(arquivo.arquivo(), citar(pedido.gravar), BARCOS_VERSION,
                         escrever_ajustes(com_niveis_ditos(opcoes)));
        escritor->misturar(mistura(opcoes));
        if (escritor->falhou()) {
            std::fprintf(stderr, "barcos: %s\n", escritor->erro().c_str());
            escritor.reset();
            arquivo.abandonar();
            return status_gravacao;
        }
        gravador.emplace(*escritor, computador ? static_cast<Fonte&>(*computador) : fonte_ao_vivo());
        gravador->ao_comecar([&] {
            std::string e;
            if (!arquivo.confirmar(e)) {
                std::fprintf(stderr, "barcos: %s\n", e.c_str());
                falha_ao_confirmar = true;
            }
        });
        usar_fonte(&*gravador);
    }

    int status = 0;
    try {
        Principal principal;
        // The end of the session, while the objects it sums up are still there.
        if (gravador)
            gravador->terminar();
    } catch (const ImagemInvalida&) {
        // Already reported; the images loaded so far were released on the way out.
        status = 1;
    }
    // A switch of screen that lost the screen asked the loops to leave.
    if (tela_perdida())
        status = status_troca;
    if (gravador || computador) {
        usar_fonte(nullptr);
    }
    if (gravador) {
        if (status == 1)
            gravador->terminar();
        // Told when it happened; the status says it at the end.
        if ((escritor->falhou() || falha_ao_confirmar) && status == 0)
            status = status_gravacao;
        // A game that never began leaves nothing of the recording.
        escritor.reset();
        arquivo.abandonar();
    }
    // Asked to leave by a signal: end by it, now that everything is released.
    terminar_pelo_sinal();
    return status;
}
END_OF_MAIN()
