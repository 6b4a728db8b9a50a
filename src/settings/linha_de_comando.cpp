#include "settings/linha_de_comando.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

Pedido erro(const std::string& texto)
{
    Pedido p;
    p.acao = Pedido::ERRO;
    p.erro = "barcos: " + texto + " (try 'barcos --help')";
    return p;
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
        if (a == "--print-config") {
            p.acao = Pedido::MOSTRAR_AJUSTES;
            continue;
        }
        if (a == "--no-config") {
            p.sem_configuracao = true;
            continue;
        }
        if (a == "--no-sound") {
            p.definicoes.push_back({"options", "sound", "no", "the command line"});
            continue;
        }
        if (a == "--force") {
            p.forcar = true;
            continue;
        }
        if (a == "--sync-test") {
            p.teste_de_sincronia = true;
            continue;
        }
        // An option that takes a value has it as the next argument, or after
        // an equals sign in the same one ("--fps 60", "--fps=60").
        const std::size_t igual = a.find('=');
        const std::string_view nome = a.starts_with("--") ? a.substr(0, igual) : a;
        const bool com_igual = igual != a.npos && a.starts_with("--");
        // The options that take the name of a file.
        const std::pair<const char*, std::string*> arquivos[] = {
            {"--config", &p.configuracao},
            {"--record", &p.gravar},
            {"--replay", &p.reproduzir},
            {"--verify", &p.verificar},
        };
        const auto arquivo = std::find_if(std::begin(arquivos), std::end(arquivos),
                                          [&](const auto& o) { return nome == o.first; });
        if (arquivo != std::end(arquivos)) {
            const std::string opcao = arquivo->first;
            if (!com_igual && i + 1 == argc)
                return erro("option '" + opcao + "' needs the name of a file");
            *arquivo->second = com_igual ? std::string(a.substr(igual + 1)) : argv[++i];
            if (arquivo->second->empty())
                return erro("option '" + opcao + "' needs the name of a file, not ''");
            continue;
        }
        const Ajuste* ajuste = ajuste_da_opcao(nome);
        if (!ajuste || (com_igual && !leva_valor(*ajuste))) {
            if (a.starts_with("-") && a != "-")
                return erro("unknown option '" + std::string(a) + "'");
            return erro("unexpected argument '" + std::string(a) + "'");
        }
        std::string_view valor;
        if (leva_valor(*ajuste)) {
            if (!com_igual && i + 1 == argc)
                return erro("option '" + std::string(nome) + "' needs a value: " +
                            o_que_a_opcao_leva(*ajuste));
            valor = com_igual ? a.substr(igual + 1) : std::string_view(argv[++i]);
            if (const std::string e = erro_da_opcao(*ajuste, nome, valor); !e.empty())
                return erro(e);
        }
        p.definicoes.push_back(definicao_da_opcao(*ajuste, valor));
    }
    if (!p.gravar.empty() + !p.reproduzir.empty() + !p.verificar.empty() > 1)
        return erro("options '--record', '--replay' and '--verify' go one at a time");
    if (p.forcar && p.gravar.empty())
        return erro("option '--force' goes with '--record' only");
    if (p.teste_de_sincronia && p.verificar.empty())
        return erro("option '--sync-test' goes with '--verify' only");
    p.opcoes = resolver(p.definicoes).opcoes;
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
           "  --gamepads       steer with gamepads too: pad 1 player 1, pad 2 player 2\n"
           "  --deadzone N     how far a pad's stick must go to count, in percent of\n"
           "                   its travel (0 to 90, 25 without it)\n"
           "  --modern         the game as players expect it today: --fps 200\n"
           "                   --close-button --escape-once --gamepads --centred-turns\n"
           "                   --pointer-on-move --latched-clicks --low-latency\n"
           "                   --scale auto --sound, the game's own window icon and\n"
           "                   class; an option given too, here or in the file, wins\n"
           "                   wherever it stands\n"
           "  --centred-turns  a turn keeps the boat's middle where it was, inside the\n"
           "                   window and off the other boat\n"
           "  --pointer-on-move  in the menu the pointer chooses an option only when it\n"
           "                   moves or clicks, so the keys work while it rests on one\n"
           "  --latched-clicks a click too quick for a pass still counts in the menus\n"
           "  --low-latency    each pass sends its picture to the X server and reads the\n"
           "                   keys itself, so a key shows within about a pass (at\n"
           "                   --fps 200, 4 ms instead of 16); costs some CPU time\n"
           "  --scale N        a window N times 800 x 600 (1 to 8), each pixel an\n"
           "                   N x N square; auto: the largest that fits the desktop\n"
           "  --fullscreen     fill the desktop, the picture at the largest whole scale\n"
           "                   that fits (at most --scale N), centred on black;\n"
           "                   with either option Alt+Enter or F11 switches between\n"
           "                   the window and full screen\n"
           "  --sound          sound effects, through the sound library's own choice\n"
           "                   of device; --no-sound: none (the default)\n"
           "  --volume N       the effects' volume, 0 to 100 (70 without it)\n"
           "  --config FILE    read the settings from FILE instead of\n"
           "                   $XDG_CONFIG_HOME/barcos/barcos.cfg (~/.config/...)\n"
           "  --no-config      read no configuration file\n"
           "  --print-config   print the settings in effect, as the file writes them,\n"
           "                   and exit\n"
           "  --record FILE    record the session, every pass with every input, into\n"
           "                   FILE (never over a file that exists, unless --force)\n"
           "  --force          with --record: write over FILE if it exists\n"
           "  --replay FILE    play a recorded session back in the window, at the pace\n"
           "                   it was recorded at or at --fps N; Escape stops it\n"
           "  --verify FILE    rerun a recorded session's logic with no window, check it\n"
           "                   against the file and print one line\n"
           "  --sync-test      with --verify: step every pass twice, the second time\n"
           "                   from a restored copy of the state, and compare\n"
           "  --help           print this help and exit\n"
           "  --version        print the version and exit\n"
           "\n"
           "Player 1 steers with the arrow keys, player 2 with W, A, S and D, unless the\n"
           "configuration file says otherwise. Options given here win over the file.\n"
           "Escape leaves a game, and in the menu leaves the program.\n"
           "The pictures are read from Arquivos/Imagens below the working directory.\n"
           "Exit status of --verify and --replay: 10 the session differs from the file,\n"
           "11 the file is cut short, 12 the file is damaged or unreadable; of --record:\n"
           "13 the recording cannot be written; of --sync-test: 15 a difference.\n";
}

const char* texto_de_versao() { return "barcos " BARCOS_VERSION "\n"; }
