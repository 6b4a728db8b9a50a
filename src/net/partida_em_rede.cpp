#include "net/partida_em_rede.h"

#include <allegro.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "GerenciadorGrafico.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"
#include "Principal.h"
#include "loop/perguntas.h"
#include "loop/status.h"
#include "net/abertura.h"
#include "net/codigo.h"
#include "net/jogo_dos_barcos.h"
#include "net/gravacao_em_rede.h"
#include "net/jogo_em_rede.h"
#include "net/regras_enviadas.h"
#include "platform/espera.h"
#include "platform/imagens.h"
#include "platform/tela.h"
#include "platform/texto.h"
#include "sessions/arquivo_de_gravacao.h"
#include "sessions/reprodutor.h"
#include "settings/citacao.h"
#include "settings/idioma.h"
#include "loop/contexto.h"

namespace {

// The game's objects for one net game, wired as the program wires them.
struct Objetos {
    GerenciadorGrafico grafico;
    Menu menu;
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;
    Objetos()
    {
        grafico.init();
        montar_jogo(menu, jogo, jogador, jogador2);
    }
    ~Objetos() { grafico.deinit(); }
};

// A screen of a net game's own: lines of the game's letters, each centred
// at its row and size, white on black.
struct Linha {
    std::string texto;
    int y, tamanho;
};

void mostrar_linhas(BITMAP* buffer, std::initializer_list<Linha> linhas)
{
    clear_to_color(buffer, makecol(0, 0, 0));
    const int branco = makecol(255, 255, 255);
    for (const Linha& l : linhas)
        escrever(buffer, l.texto, (800 - largura_do_texto(l.texto, l.tamanho)) / 2, l.y, branco, l.tamanho);
    copiar_para_tela(buffer);
    clear_bitmap(buffer);
}

// The host's line in its window: the port and the code large, the
// addresses below.
void mostrar_linha(BITMAP* buffer, const std::string& linha)
{
    const std::size_t corte = linha.find(" (");
    const std::string principal = linha.substr(0, corte);
    const std::string enderecos =
        corte != std::string::npos ? linha.substr(corte + 2, linha.size() - corte - 3) : "";
    mostrar_linhas(buffer, {{principal, 240, largura_do_texto(principal, 2) <= 780 ? 2 : 1},
                            {enderecos, 290, 1},
                            {"WAITING FOR A PLAYER - ESCAPE LEAVES", 340, 1}});
}

// A net game that did not end as it should says so in the window too, for
// a few seconds (Escape or the close button sooner), before it closes.
void mostrar_o_fim(BITMAP* buffer, int status)
{
    if (!letras_carregadas()) {
        try {
            carregar_letras();
        } catch (const ImagemInvalida&) {
            return; // told already; stderr has the reason
        }
    }
    const bool en = em_ingles(opcoes());
    const std::string o_que = status == status_divergente
                                  ? (en ? "THE TWO MACHINES DIFFER" : "AS DUAS M\u00c1QUINAS DIVERGEM")
                                  : (en ? "THE OTHER PLAYER IS GONE" : "O OUTRO JOGADOR SAIU");
    mostrar_linhas(buffer, {{o_que, 260, 3}, {en ? "THE GAME ENDS - ESCAPE CLOSES" : "O JOGO ACABA - ESC FECHA", 330, 1}});
    for (int i = 0; i < 40 && !key[KEY_ESC] && !pedido_de_saida(); ++i)
        descansar(100);
}

int jogar(Objetos& o, Abertura& a, int eu, int fps, std::FILE* arquivo, const std::string& nome)
{
    const Opcoes& op = opcoes();
    std::optional<GravacaoEmRede> gravacao;
    if (arquivo)
        gravacao.emplace(arquivo, nome, op);
    JogoDosBarcos jogo(o.jogo, o.jogador, o.jogador2, regras_da_rede(op), gravacao ? &*gravacao : nullptr, eu);
    FimDaRede fim = jogar_em_rede(a.enlace, eu, fps, jogo);
    a.enlace.fechar();
    if (!fim.mensagem.empty())
        std::fprintf(stderr, "barcos: %s\n", fim.mensagem.c_str());
    if (fim.status == status_perdido || fim.status == status_divergente)
        mostrar_o_fim(o.jogo.getbuffer(), fim.status);
    if (gravacao && !gravacao->terminar()) {
        std::fprintf(stderr, "barcos: %s\n", gravacao->erro().c_str());
        if (fim.status == status_feito)
            fim.status = status_gravacao;
    }
    if (fim.mensagem.empty())
        // The same line on both machines: the pass the game ended at and the
        // state it ended in.
        std::printf("net game: ended at pass %u, boat 1 at %d,%d, boat 2 at %d,%d, state %s\n",
                    unsigned(fim.passadas), jogo.mostrado().barcos[0].x, jogo.mostrado().barcos[0].y,
                    jogo.mostrado().barcos[1].x, jogo.mostrado().barcos[1].y, hex(fim.resumo).c_str());
    return fim.status;
}

} // namespace

int jogar_pela_rede(const Pedido& pedido, Opcoes opcoes, const PeloSalao* salao)
{
    const Pedido::Rede& rede = pedido.rede;
    // A net game is between two people: a computer player has no place in it.
    if (opcoes.computador[0] || opcoes.computador[1]) {
        std::fprintf(stderr, "barcos: network play is between two people: it does not go with "
                             "'--computer' (try 'barcos --help')\n");
        return status_uso;
    }
    std::uint64_t codigo = 0;
    if (rede.papel == Pedido::Rede::CONVIDADO && !salao && !ler_codigo(rede.codigo.c_str(), codigo)) {
        std::fprintf(stderr, "barcos: option '--code' takes the 8 letters and digits the host prints "
                             "(as 7K2M-QX9D), not '%s' (try 'barcos --help')\n",
                     citar(rede.codigo).c_str());
        return status_uso;
    }
    // The net game keeps a pace, the host's; a race's time counts by it.
    if (opcoes.fps <= 0)
        opcoes.fps = 200;
    opcoes.ritmo_da_regata = opcoes.fps;
    // A recording that cannot be written is told before anything opens. It
    // is written beside its file and takes the file's name as the game
    // begins, so that a game that never begins costs the player no file.
    ArquivoDeGravacao lugar;
    std::FILE* arquivo = nullptr;
    if (!pedido.gravar.empty()) {
        std::string erro;
        if (!lugar.abrir(pedido.gravar, pedido.forcar, erro)) {
            std::fprintf(stderr, "barcos: %s\n", erro.c_str());
            return status_gravacao;
        }
        arquivo = lugar.arquivo();
    }
    // The recording's file, on every way out but a game: closed, and what
    // this run wrote of it gone.
    struct Arquivo {
        std::FILE*& f;
        ArquivoDeGravacao& lugar;
        ~Arquivo()
        {
            if (!f)
                return;
            std::fclose(f);
            lugar.abandonar();
        }
    } dono{arquivo, lugar};
    auto jogar_e_gravar = [&](Objetos& o, Abertura& a, int eu) {
        std::string erro;
        // The name cannot be taken: nothing is played into a file nobody
        // will find, and the other machine sees this one leave.
        if (arquivo && !lugar.confirmar(erro)) {
            std::fprintf(stderr, "barcos: %s\n", erro.c_str());
            a.enlace.fechar();
            return status_gravacao;
        }
        std::FILE* f = std::exchange(arquivo, nullptr);
        return jogar(o, a, eu, opcoes.fps, f, pedido.gravar);
    };
    try {
        if (rede.papel == Pedido::Rede::ANFITRIAO) {
            definir_opcoes(opcoes);
            Objetos o;
            carregar_letras();
            Pacote aceite;
            aceite.tipo = TipoDePacote::ACEITE;
            aceite.fps = std::uint16_t(opcoes.fps);
            aceite.regras = regras_enviadas(opcoes);
            Abertura a = hospedar(
                rede.endereco, std::uint16_t(rede.porta ? rede.porta : porta_padrao), BARCOS_VERSION, aceite,
                stdout, stderr,
                [&] {
                    if (salao && salao->vigiar)
                        salao->vigiar();
                    return key[KEY_ESC] || pedido_de_saida();
                },
                [&](const std::string& linha) { mostrar_linha(o.jogo.getbuffer(), linha); }, {}, {},
                salao ? salao->escutando : nullptr, salao ? salao->stun : "");
            if (!a.enlace.ligado())
                return a.status;
            if (salao && salao->ligado)
                salao->ligado("");
            return jogar_e_gravar(o, a, 0);
        }
        Abertura a;
        if (salao) {
            // The host's places in turn, 2 s each but the last.
            int status = 0;
            std::vector<std::string> lugares;
            if (!salao->buscar(codigo, lugares, status))
                return status;
            std::string lugar;
            a = juntar_se_a_um(lugares, codigo, BARCOS_VERSION, stderr, [] { return pedido_de_saida(); }, 2000, lugar);
            if (a.enlace.ligado() && salao->ligado)
                salao->ligado(lugar);
        } else {
            std::string destino = rede.endereco;
            if (rede.porta && destino.find(':') == std::string::npos)
                destino.append(1, ':').append(std::to_string(rede.porta));
            a = juntar_se(destino, codigo, BARCOS_VERSION, stderr, [] { return pedido_de_saida(); });
        }
        if (!a.enlace.ligado())
            return a.status;
        // The host's pace and rules; the rest (keys, pads, window) is ours.
        opcoes.fps = opcoes.ritmo_da_regata = a.aceite.fps;
        usar_regras_enviadas(a.aceite.regras, opcoes);
        definir_opcoes(opcoes);
        Objetos o;
        return jogar_e_gravar(o, a, 1);
    } catch (const ImagemInvalida&) {
        return status_imagem;
    }
}
