#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <optional>

#include "Principal.h"
#include "settings/configuracao.h"
#include "icone_xpm.h"
#include "regatta/fonte_do_computador.h"
#include "regatta/simulacao.h"
#include "race/curso.h"
#include "sessions/gravador.h"
#include "platform/imagens.h"
#include "platform/janela.h"
#include "settings/linha_de_comando.h"
#include "net/partida_em_rede.h"
#include "settings/opcoes.h"
#include "sessions/reproducao.h"
#include "sessions/verificacao.h"
#include "sessions/criacao.h"
#include "sessions/escritor.h"
#include "sound/tocador.h"
#include "loop/passadas.h"
#include "platform/sinais.h"
#include "platform/tela.h"

namespace {

// The settings of the configuration file and of the command line, the
// command line's last; nothing of the file with --no-config. Faults are
// told one a line.
bool ler_ajustes(const Pedido& pedido, Opcoes& opcoes)
{
    std::vector<Definicao> definicoes;
    std::vector<std::string> erros;
    std::string nome;
    if (!pedido.sem_configuracao) {
        const bool exigido = !pedido.configuracao.empty();
        const auto caminho = exigido ? std::optional<std::string>(pedido.configuracao)
                                     : caminho_da_configuracao(std::getenv("XDG_CONFIG_HOME"),
                                                               std::getenv("HOME"));
        if (caminho) {
            nome = *caminho;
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
    // The sound hears the passes shown, whoever plays them (it checks its option).
    ao_mostrar(soar);
    // A recorded session brings its own settings; the command line's --fps
    // may set a replay's pace.
    if (!pedido.verificar.empty() && pedido.acao == Pedido::JOGAR)
        return verificar_sessao(pedido.verificar, pedido.teste_de_sincronia);
    if (!pedido.reproduzir.empty() && pedido.acao == Pedido::JOGAR) {
        int status = reproduzir_sessao(pedido.reproduzir, pedido.opcoes.fps);
        // A switch that lost the screen is what stopped the replay.
        if (tela_perdida())
            status = status_troca;
        terminar_pelo_sinal();
        return status;
    }
    Opcoes opcoes;
    if (!ler_ajustes(pedido, opcoes))
        return 2;
    if (pedido.acao == Pedido::MOSTRAR_AJUSTES) {
        std::fputs(escrever_ajustes(opcoes).c_str(), stdout);
        return 0;
    }
    if (pedido.simular) {
        if (!opcoes.regata || !opcoes.computador[0] || !opcoes.computador[1]) {
            std::fprintf(stderr, "barcos: option '--simulate' needs '--regatta' and two computer "
                                 "players ('--computer 1 --computer 2') (try 'barcos --help')\n");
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
    definir_opcoes(opcoes);
    usar_icone(icone_xpm);
    if (pedido.rede.papel != Pedido::Rede::NENHUM) {
        const int status = jogar_pela_rede(pedido, opcoes);
        terminar_pelo_sinal();
        return status;
    }

    // The computer's players answer over the live keys.
    std::optional<FonteDoComputador> computador;
    if (opcoes.computador[0] || opcoes.computador[1]) {
        computador.emplace(fonte_ao_vivo(), opcoes.computador);
        usar_fonte(&*computador);
    }

    // Recording: the live answers pass through the recorder.
    std::optional<Escritor> escritor;
    std::optional<Gravador> gravador;
    if (!pedido.gravar.empty()) {
        std::string erro;
        std::FILE* f = criar_gravacao(pedido.gravar, pedido.forcar, erro);
        if (!f) {
            std::fprintf(stderr, "barcos: %s\n", erro.c_str());
            return status_gravacao;
        }
        escritor.emplace(f, pedido.gravar, BARCOS_VERSION, escrever_ajustes(opcoes));
        gravador.emplace(*escritor, computador ? static_cast<Fonte&>(*computador) : fonte_ao_vivo());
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
        if (escritor->falhou()) {
            std::fprintf(stderr, "barcos: %s\n", escritor->erro().c_str());
            if (status == 0)
                status = status_gravacao;
        }
    }
    // Asked to leave by a signal: end by it, now that everything is released.
    terminar_pelo_sinal();
    return status;
}
END_OF_MAIN()
