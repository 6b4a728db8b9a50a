/*
 * Turns the arguments into one Pedido in a single pass from left to right, and holds the texts for
 * help and version. Options are stored as they are met, and the pass ends early at the first help,
 * version or error. An error is built as a fresh Pedido, so the options read before it are
 * dropped. Nothing here prints or exits; that is left to the caller, which looks at acao.
 */
#include "linha_de_comando.h"

#include <charconv>
#include <system_error>
#include <string_view>

namespace {

// The error messages and the help text spell this limit out as 1000, so they must change with it.
constexpr int fps_maximo = 1000;

Pedido erro(const std::string& texto)
{
    Pedido p;
    p.acao = Pedido::ERRO;
    p.erro = "barcos: " + texto + " (try 'barcos --help')";
    return p;
}

// A whole decimal number from 1 to fps_maximo, digits only.
bool ler_fps(std::string_view texto, int& fps)
{
    // from_chars alone would accept a leading minus sign and stop quietly at the first letter.
    if (texto.empty() || texto.find_first_not_of("0123456789") != texto.npos)
        return false;
    int n = 0;
    const auto [fim, falha] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // With digits only, what can still fail is overflow, as with 99999999999, or the range: 0 and
    // 1001 are refused, 007 gives 7. fps is written only on success.
    if (falha != std::errc{} || fim != texto.data() + texto.size() || n < 1 || n > fps_maximo)
        return false;
    fps = n;
    return true;
}

} // namespace

Pedido ler_linha_de_comando(int argc, const char* const argv[])
{
    Pedido p;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help") {
            p.acao = Pedido::AJUDA;
            return p;
        }
        if (a == "--version") {
            p.acao = Pedido::VERSAO;
            return p;
        }
        if (a == "--close-button") {
            p.opcoes.botao_fechar = true;
        } else if (a == "--escape-once") {
            p.opcoes.esc_uma_vez = true;
        } else if (a == "--fps" || a.starts_with("--fps=")) {
            std::string_view valor;
            if (a == "--fps") {
                if (i + 1 == argc)
                    return erro("option '--fps' needs a number of passes a second, from 1 to 1000");
                // The next argument is the value whatever it looks like, so '--fps --help' is an
                // error about '--help', not a call for help.
                valor = argv[++i];
            } else {
                // Skips the six characters of '--fps='; with nothing after them the value is empty
                // and ler_fps refuses it.
                valor = a.substr(6);
            }
            if (!ler_fps(valor, p.opcoes.fps))
                return erro("option '--fps' takes a whole number from 1 to 1000, not '" +
                            std::string(valor) + "'");
        } else if (a.starts_with("-") && a != "-") {
            return erro("unknown option '" + std::string(a) + "'");
        } else {
            // A lone '-' and an empty argument end up here too.
            return erro("unexpected argument '" + std::string(a) + "'");
        }
    }
    return p;
}

const char* texto_de_ajuda()
{
    return "Usage: barcos [OPTION]...\n"
           "Two boats on a scrolling sea, two players on one keyboard.\n"
           "\n"
           "  --fps N          run the menus and the game at most N passes a second\n"
           "                   (1 to 1000); without it they run as fast as the\n"
           "                   machine draws, and a boat moves one pixel a pass\n"
           "  --close-button   the window's close button leaves the game\n"
           "  --escape-once    one press of Escape leaves one screen only\n"
           "  --help           print this help and exit\n"
           "  --version        print the version and exit\n"
           "\n"
           "Player 1 steers with the arrow keys, player 2 with W, A, S and D.\n"
           "Escape leaves a game, and in the menu leaves the program.\n"
           "The pictures are read from Arquivos/Imagens below the working directory.\n";
}

const char* texto_de_versao() { return "barcos " BARCOS_VERSION "\n"; }
