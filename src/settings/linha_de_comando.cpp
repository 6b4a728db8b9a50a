/*
 * Turns the program's arguments into one Pedido, or into one whose action is ERRO with the reason.
 * A single pass over argv fills the request's fields and gathers the game's settings as a list of
 * Definicao, refusing a bad value as soon as it is met. Checks between options wait until that
 * pass ends, since options may come in any order. Only after the checks on sessions and network
 * play are the gathered settings resolved into p.opcoes, so a request that returns early for help
 * or the version has not been through that step.
 */
#include "settings/linha_de_comando.h"

#include <algorithm>

#include "settings/citacao.h"
#include "settings/endereco.h"
#include <string_view>
#include <utility>

namespace {

// Starts from a fresh Pedido, so nothing gathered before the fault travels with it. Callers pass
// only the middle of the sentence; the program's name and the hint at --help are put around it
// here.
Pedido erro(const std::string& texto)
{
    Pedido p;
    p.acao = Pedido::ERRO;
    p.erro = "barcos: " + texto + " (try 'barcos --help')";
    return p;
}

} // namespace

// Reads from left to right and stops at the first fault, so one message is given however many
// faults there are. The order of the branches matters: fixed names are compared first, then
// options with a value of their own kind, then the network's, and what is left is looked up among
// the settings.
Pedido ler_linha_de_comando(int argc, const char* const argv[])
{
    Pedido p;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Returns at once, so what follows is not looked at: "--help --bogus" shows the help,
        // while "--bogus --help" is refused at its first word.
        if (a == "--help" || a == "-h") {
            p.acao = Pedido::AJUDA;
            return p;
        }
        if (a == "--version") {
            p.acao = Pedido::VERSAO;
            return p;
        }
        // Unlike --help this goes on reading, because the settings given after it belong in what
        // is printed and the checks below may still refuse the combination.
        if (a == "--print-config") {
            p.acao = Pedido::MOSTRAR_AJUSTES;
            continue;
        }
        if (a == "--no-config") {
            p.sem_configuracao = true;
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
        if (a == "--simulate") {
            p.simular = true;
            continue;
        }
        // An option that takes a value has it as the next argument, or after
        // an equals sign in the same one ("--fps 60", "--fps=60").
        const std::size_t igual = a.find('=');
        // Only a name with two dashes is cut at the equals sign: "--fps=60" gives "--fps", while
        // "-x=1" stays whole. Without an equals sign `igual` is npos and substr keeps the full
        // text.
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
            // The last argument has nothing behind it, which must be known before ++i reads the
            // value. That same ++i steps over the value, so the loop does not take it for an
            // option.
            if (!com_igual && i + 1 == argc)
                return erro("option '" + opcao + "' needs the name of a file");
            *arquivo->second = com_igual ? std::string(a.substr(igual + 1)) : argv[++i];
            // An empty name has to stop here: the checks after the loop read an empty field as
            // "option not given", so "--record=" would otherwise pass unnoticed.
            if (arquivo->second->empty())
                return erro("option '" + opcao + "' needs the name of a file, not ''");
            continue;
        }
        // --computer P[:LEVEL]: player P's keys go to the computer.
        if (nome == "--computer" || nome == "--races") {
            if (!com_igual && i + 1 == argc)
                return erro("option '" + std::string(nome) + "' needs a value: " +
                            (nome == "--races" ? "a number of races from 1 to 100000"
                                               : "a player, 1 or 2, and a level from 1 to 5 or auto (2:5)"));
            const std::string valor = com_igual ? std::string(a.substr(igual + 1)) : argv[++i];
            if (nome == "--races") {
                // The tests stand in this order because && stops at the first that fails: stoi
                // sees only one to six digits, so it can neither throw nor overflow. "0" and
                // "100001" get as far as the range and fail there.
                const bool certo = !valor.empty() && valor.size() <= 6 &&
                                   valor.find_first_not_of("0123456789") == valor.npos &&
                                   std::stoi(valor) >= 1 && std::stoi(valor) <= 100000;
                if (!certo)
                    return erro("option '--races' takes a number of races from 1 to 100000, not '" +
                                valor + "'");
                // At least 1 by now, so 0 can mean "not given" in the check after the loop.
                p.corridas = std::stoi(valor);
                continue;
            }
            // Three shapes pass: "2", "2:5" and "2:auto". The player's digit is tested last, once
            // the length is known to be 1, 3 or 6, so an empty value is never indexed. "2:6" fails
            // on its level and "3:5" on its player.
            const bool certo = (valor.size() == 1 || (valor.size() == 3 && valor[1] == ':' &&
                                                      valor[2] >= '1' && valor[2] <= '5') ||
                                (valor.size() == 6 && valor.compare(1, 5, ":auto") == 0)) &&
                               (valor[0] == '1' || valor[0] == '2');
            if (!certo)
                return erro("option '--computer' takes a player, 1 or 2, and a level from 1 to 5 "
                            "or auto (2:5), not '" + valor + "'");
            // "2:5" becomes the setting "computer" of "player2" with the value "5": substr(2)
            // drops the player and the colon. "1" alone gives "player1" the value "3".
            p.definicoes.push_back({std::string("player") + valor[0], "computer",
                                    // The middle level when none is given.
                                    valor.size() > 1 ? valor.substr(2) : "3", "the command line"});
            continue;
        }
        // Every switch turns off as --no-NAME.
        if (nome.starts_with("--no-") && !com_igual) {
            const Ajuste* s = ajuste_da_opcao("--" + std::string(nome.substr(5)));
            if (s && !leva_valor(*s)) {
                Definicao d = definicao_da_opcao(*s, "");
                // The definition is built as if the switch had been given, then its value is
                // replaced, so its other fields stay those of the positive option.
                d.valor = "no";
                p.definicoes.push_back(d);
                continue;
            }
        }
        // Network play's options are the command line's only: they name this
        // run's connection, not a setting of the game.
        const bool de_papel = nome == "--host" || nome == "--join";
        // Means something only when `de_papel` is true; for other names it is CONVIDADO and goes
        // unused.
        const auto papel = nome == "--host" ? Pedido::Rede::ANFITRIAO : Pedido::Rede::CONVIDADO;
        // Compares with the role set by an earlier argument, so a repeated --host is accepted
        // while --host followed by --join is refused.
        if (de_papel && p.rede.papel != Pedido::Rede::NENHUM && p.rede.papel != papel)
            return erro("options '--host' and '--join' do not go together");
        // The address is optional, so the next argument is taken only when it does not begin with
        // a dash: in "--host --port 5000" the address stays empty and --port is read as an option
        // on the next turn.
        if (nome == "--host") {
            p.rede.papel = Pedido::Rede::ANFITRIAO;
            if (com_igual)
                p.rede.endereco = a.substr(igual + 1);
            else if (i + 1 < argc && argv[i + 1][0] != '-')
                p.rede.endereco = argv[++i];
            continue;
        }
        // The port is first read as text, because the table below holds pointers to strings while
        // the request keeps a number.
        std::string porta;
        const std::pair<const char*, std::string*> de_rede[] = {
            {"--join", &p.rede.endereco}, {"--code", &p.rede.codigo}, {"--port", &porta},
            {"--lobby", &p.rede.salao},   {"--lobby-ca", &p.rede.salao_ca}, {"--name", &p.rede.nome}};
        const auto rede = std::find_if(std::begin(de_rede), std::end(de_rede),
                                       [&](const auto& o) { return nome == o.first; });
        if (rede != std::end(de_rede)) {
            if (!com_igual && i + 1 == argc)
                return erro("option '" + std::string(nome) + "' needs a value");
            *rede->second = com_igual ? std::string(a.substr(igual + 1)) : argv[++i];
            // --join sets the role as well as the address; the other options of this table leave
            // the role alone, and the checks after the loop find out whether one was given.
            if (nome == "--join")
                p.rede.papel = Pedido::Rede::CONVIDADO;
            // Refused here because an empty code cannot be told from a missing one later.
            if (nome == "--code" && p.rede.codigo.empty())
                return erro("option '--code' takes the code the host prints, not ''");
            // As with the code, the lobby checks below go by emptiness, so "--name=" has to be
            // caught while the option is still known to have been given.
            if ((nome == "--lobby" || nome == "--lobby-ca" || nome == "--name") && rede->second->empty())
                return erro("option '" + std::string(nome) + "' needs a value, not ''");
            if (nome == "--port") {
                // At most five digits keeps stoi within range. Text that is not a number becomes
                // 0, which the range test refuses together with a real 0 or 65536, so a single
                // message serves them all. A port other than 0 then means "given" in the checks
                // below.
                const bool digitos = !porta.empty() && porta.size() <= 5 &&
                                     porta.find_first_not_of("0123456789") == std::string::npos;
                p.rede.porta = digitos ? std::stoi(porta) : 0;
                if (p.rede.porta < 1 || p.rede.porta > 65535)
                    return erro("option '--port' takes a port from 1 to 65535, not '" + porta + "'");
            }
            continue;
        }
        // The last lookup: a name that is no setting either is refused. So is a switch given a
        // value with an equals sign, since it has nowhere to put it.
        const Ajuste* ajuste = ajuste_da_opcao(nome);
        if (!ajuste || (com_igual && !leva_valor(*ajuste))) {
            // A lone "-" is reported as an argument, not as an option. The whole of `a` is quoted,
            // with any "=value", as the player typed it.
            if (a.starts_with("-") && a != "-")
                return erro("unknown option '" + citar(a) + "'");
            return erro("unexpected argument '" + citar(a) + "'");
        }
        // Stays empty for a switch. Otherwise it is a view into argv's own text, with no copy made
        // here.
        std::string_view valor;
        if (leva_valor(*ajuste)) {
            if (!com_igual && i + 1 == argc)
                return erro("option '" + std::string(nome) + "' needs a value: " +
                            o_que_a_opcao_leva(*ajuste));
            valor = com_igual ? a.substr(igual + 1) : std::string_view(argv[++i]);
            // An empty message means the value is accepted. Testing it now lets the message carry
            // the option's name as it was typed.
            if (const std::string e = erro_da_opcao(*ajuste, nome, valor); !e.empty())
                return erro(e);
        }
        // Settings are added in the order given, next to those that --computer and --no-NAME have
        // put in the same list.
        p.definicoes.push_back(definicao_da_opcao(*ajuste, valor));
    }
    // Options that cannot go together are refused, both named.
    auto juntas = [](const std::string& a, const std::string& b) {
        return erro("options '" + a + "' and '" + b + "' cannot go together");
    };
    // The file names tell which sessions were asked for, which works because empty names were
    // refused in the loop.
    const std::pair<const char*, bool> sessoes[] = {
        {"--record", !p.gravar.empty()},
        {"--replay", !p.reproduzir.empty()},
        {"--verify", !p.verificar.empty()},
    };
    const char* sessao = nullptr;
    for (const auto& [opcao, dada] : sessoes) {
        // A second session is refused beside the first one found, in the table's order and not the
        // command line's: "--verify a --record b" names --record first. After this loop `sessao`
        // is null or the one session given.
        if (dada && sessao)
            return juntas(sessao, opcao);
        if (dada)
            sessao = opcao;
    }
    if (!p.configuracao.empty() && p.sem_configuracao)
        return juntas("--config", "--no-config");
    if (p.acao == Pedido::MOSTRAR_AJUSTES && sessao)
        return juntas("--print-config", sessao);
    if (p.forcar && p.gravar.empty())
        return erro("option '--force' goes with '--record' only");
    if (p.teste_de_sincronia && p.verificar.empty())
        return erro("option '--sync-test' goes with '--verify' only");
    // Entered when any of the three lobby options was given, not --lobby alone, so that a --name
    // or --lobby-ca without a lobby is refused instead of ignored.
    if (const Pedido::Rede& r = p.rede; !r.salao.empty() || !r.salao_ca.empty() || !r.nome.empty()) {
        if (r.salao.empty())
            return erro(std::string("option '") + (r.salao_ca.empty() ? "--name" : "--lobby-ca") +
                        "' needs '--lobby'");
        if (r.papel == Pedido::Rede::NENHUM)
            return erro("option '--lobby' goes with '--host' or '--join NAME' (the player whose game to join)");
        // These are scratch: the address is split only to test it, and the request keeps the text
        // as typed.
        std::string nome, porque;
        std::uint16_t porta = 0;
        // ler_endereco accepts ":5222" and leaves the host empty, so the empty name needs its own
        // test.
        if (!ler_endereco(r.salao, nome, porta, porque) || nome.empty())
            return erro("option '--lobby' takes the lobby's HOST[:PORT], not '" + citar(r.salao) + "'");
        if (!r.codigo.empty())
            return erro("option '--code' does not go with '--lobby': the host sends it");
        if (r.nome.size() > 64)
            return erro("option '--name' takes a name of at most 16 letters, not '" + citar(r.nome) + "'");
    }
    // A code or port without a role also enters here, so that it can be refused below.
    if (const Pedido::Rede& r = p.rede; r.papel != Pedido::Rede::NENHUM || !r.codigo.empty() || r.porta) {
        const bool pelo_salao = !r.salao.empty();
        if (!r.codigo.empty() && r.papel != Pedido::Rede::CONVIDADO)
            return erro("option '--code' needs '--join'");
        if (r.porta && r.papel == Pedido::Rede::NENHUM)
            return erro("option '--port' needs '--host' or '--join'");
        // A direct join must have the code. Through a lobby it has none, as the check above has
        // already refused one there.
        if (r.papel == Pedido::Rede::CONVIDADO && r.codigo.empty() && !pelo_salao)
            return erro("option '--join' needs '--code', the code the host prints");
        // The role is set by now: without one, only a code or a port could have led into this
        // block, and both cases have returned above.
        const char* opcao = r.papel == Pedido::Rede::ANFITRIAO ? "--host" : "--join";
        std::string nome, porque;
        // Starts at 0, and ler_endereco leaves it alone when the text has no port, so another
        // value means that the address brought one.
        std::uint16_t porta = 0;
        // Through a lobby --join names a player, not an address.
        const bool nome_de_jogador = pelo_salao && r.papel == Pedido::Rede::CONVIDADO;
        if (nome_de_jogador && r.porta)
            return erro("option '--port' does not go with '--join NAME' through a lobby");
        // An empty address passes for --host: it has no colon, so the host is empty and `porta`
        // stays 0. The empty host is refused for a direct --join further down, where ":5000" fails
        // too.
        if (!nome_de_jogador && !ler_endereco(r.endereco, nome, porta, porque))
            return erro("option '" + std::string(opcao) + "': " + porque);
        if (nome_de_jogador && r.endereco.empty())
            return erro("option '--join' through a lobby needs the name of the player whose game to join");
        if (!nome_de_jogador && r.papel == Pedido::Rede::CONVIDADO && nome.empty())
            return erro("option '--join' needs the host's address, not '" + citar(r.endereco) + "'");
        // Two ports are refused even when they are equal: "--host :5000 --port 6000" leaves 5000
        // in `porta` and 6000 in r.porta, and neither is given precedence.
        if (porta && r.porta)
            return erro("option '--port' and the port in '" + std::string(opcao) + " " +
                        citar(r.endereco) + "' cannot go together");
        // --record is not in this list, so a network game may be recorded.
        if (!p.reproduzir.empty() || !p.verificar.empty() || p.acao == Pedido::MOSTRAR_AJUSTES)
            return erro("network play goes with none of '--replay', '--verify' and '--print-config'");
    }
    // A recorded session brings its settings: --verify takes none, and a
    // replay takes those of presentation only. Neither reads a file of
    // settings, so --no-config only says so.
    if (!p.verificar.empty() || !p.reproduzir.empty()) {
        // `sessao` cannot be null here, and it names --replay or --verify: the loop over the
        // sessions let only one through.
        if (!p.configuracao.empty())
            return juntas(sessao, "--config");
        // The list holds only what the command line gave, so the first entry is enough to refuse
        // --verify. For a replay the entries are looked at one by one, and the first whose role is
        // REGRA is refused by name.
        for (const Definicao& d : p.definicoes) {
            const std::string opcao = opcao_de(d);
            if (!p.verificar.empty())
                return juntas("--verify", opcao);
            if (papel_de(d) == Papel::REGRA)
                return erro("option '" + opcao +
                            "' changes the rules or the inputs, which a replay takes from its "
                            "file");
        }
    }
    // Comes after the checks that may refuse a setting for a replay or --verify. The list itself
    // stays in p.definicoes beside the resolved options.
    p.opcoes = resolver(p.definicoes).opcoes;
    // A count of 0 means that --races was not given, since the loop accepts nothing below 1.
    if (p.corridas && !p.simular)
        return erro("option '--races' goes with '--simulate' only");
    // `sessao` would tell the same; the three names are tested directly, and the message lists
    // them all whichever was given.
    if (p.simular && (!p.gravar.empty() || !p.reproduzir.empty() || !p.verificar.empty()))
        return erro("option '--simulate' goes with none of '--record', '--replay' and '--verify'");
    return p;
}

// One string literal, joined from its pieces by the compiler, so the pointer stays valid for the
// whole run and is not to be freed. The text holds percent signs, as in %APPDATA%, and must be
// printed as plain text, not as a printf format. Nothing ties it to the reader above: a limit
// changed there, such as the levels 1 to 5 or the ports 1 to 65535, has to be changed here by
// hand.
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
           "  --confirm-escape in a race, Escape asks once before it leaves the race\n"
           "  --gamepads       steer with gamepads too: pad 1 player 1, pad 2 player 2\n"
           "  --deadzone N     how far a pad's stick must go to count, in percent of\n"
           "                   its travel (0 to 90, 25 without it)\n"
           "  --modern         the game as players expect it today: --fps 200\n"
           "                   --close-button --escape-once --confirm-escape --gamepads\n"
           "                   --centred-turns --pointer-on-move --latched-clicks\n"
           "                   --low-latency\n"
           "                   --scale auto --language locale --sound, the game's own\n"
           "                   window icon and class; an option given too, here or in\n"
           "                   the file, wins wherever it stands\n"
           "  --centred-turns  a turn keeps the boat's middle where it was, inside the\n"
           "                   window and off the other boat\n"
           "  --pointer-on-move  in the menu the pointer chooses an option only when it\n"
           "                   moves or clicks, so the keys work while it rests on one\n"
           "  --latched-clicks a click too quick for a pass still counts in the menus\n"
           "  --low-latency    each pass sends its picture to the X server and reads the\n"
           "                   keys itself, so a key shows within about a pass (at\n"
           "                   --fps 200, 4 ms instead of 16); costs some CPU time;\n"
           "                   X11 only (refused on Windows, and not in --modern there)\n"
           "  --scale N        a window N times 800 x 600 (1 to 8), each pixel an\n"
           "                   N x N square; fit: the largest 4:3 window that fits\n"
           "                   the desktop, each screen pixel the mean of the picture's\n"
           "                   pixels it covers; auto: the largest whole scale, or fit\n"
           "                   where that would leave a third of the height unused\n"
           "  --fullscreen     fill the desktop, the picture as with auto (at most\n"
           "                   --scale N, or fit), centred on black;\n"
           "                   with either option Alt+Enter or F11 switches between\n"
           "                   the window and full screen\n"
           "  --language L     the words of the screens: en (English), pt (Portuguese,\n"
           "                   without it) or locale (English unless LC_ALL,\n"
           "                   LC_MESSAGES or LANG is Portuguese; with --modern)\n"
           "  --regatta        a race: gates come down the sea, the boat that takes\n"
           "                   more of them wins; paced at 200 passes a second unless\n"
           "                   --fps is given (not part of --modern)\n"
           "  --series N       with --regatta: series of N races (3 or 5), the wins\n"
           "                   counted and the series' winner told after the last\n"
           "  --ghost          with --regatta: player 1 races alone, scored by the\n"
           "                   gates taken and how near each one's middle, against a\n"
           "                   see-through boat sailing the best run on the course\n"
           "                   (kept in $XDG_STATE_HOME/barcos/ghosts)\n"
           "  --course N       race course N (1 to 999999), then N+1...; without it\n"
           "                   the first course is drawn at random\n"
           "  --computer P[:L] the computer steers player P (1 or 2) at level L (1 to\n"
           "                   5, 3 without it; auto: one up after it loses by 3 gates,\n"
           "                   one down after it wins by 3, kept in the records); may be\n"
           "                   given twice\n"
           "  --simulate       with --regatta and two computer players: race with no\n"
           "                   window as fast as it goes, printing each result line\n"
           "  --races N        with --simulate: courses C to C+N-1 (C from --course,\n"
           "                   else 1), then a line with the totals\n"
           "  --no-records     keep no records of races in\n"
           "                   $XDG_STATE_HOME/barcos/records (~/.local/state/...;\n"
           "                   on Windows %LOCALAPPDATA%\\barcos\\records)\n"
           "  --sound          sound effects, through the sound library's own choice\n"
           "                   of device (off without it)\n"
           "  --volume N       the effects' volume, 0 to 100 (70 without it)\n"
           "  --no-NAME        turns off any switch above (--no-regatta, --no-sound...)\n"
           "  --config FILE    read the settings from FILE instead of\n"
           "                   $XDG_CONFIG_HOME/barcos/barcos.cfg (~/.config/...;\n"
           "                   on Windows %APPDATA%\\barcos\\barcos.cfg)\n"
           "  --no-config      read no configuration file\n"
           "  --print-config   print the settings in effect, as the file writes them,\n"
           "                   and exit\n"
           "  --record FILE    record the session, one command per pass, into\n"
           "                   FILE (never over a file that exists, unless --force)\n"
           "  --force          with --record: write over FILE if it exists\n"
           "  --replay FILE    play a recorded session back in the window, at the pace\n"
           "                   it was recorded at or at --fps N; Escape stops it\n"
           "  --verify FILE    rerun a recorded session's logic with no window, check it\n"
           "                   against the file and print one line\n"
           "  --sync-test      with --verify: step every pass twice, the second time\n"
           "                   from a restored copy of the state, and compare\n"
           "  --host [ADDR:PORT]  wait for a player to join over the network, on UDP\n"
           "                   port 27960 (or --port N) of every address (or of ADDR);\n"
           "                   prints the port and a session code; you steer boat 1;\n"
           "                   with --regatta a race on your course, your Enter next\n"
           "  --join HOST[:PORT]  join that host's game; you steer boat 2; either set\n"
           "                   of keys steers\n"
           "  --code CODE      with --join: the code the host prints, 8 letters and\n"
           "                   digits (7K2M-QX9D; any case, the dash may be left out)\n"
           "  --port N         the UDP port of --host or --join (1 to 65535)\n"
           "  --lobby HOST[:PORT]  find the other player through that lobby (an XMPP\n"
           "                   server, port 5222): --host lists your game there,\n"
           "                   --join NAME joins the game NAME lists (no --code)\n"
           "  --lobby-ca FILE  trust the lobby's own certificate (a LAN party's)\n"
           "  --name NAME      your name in the lobby (the login name if not given)\n"
           "  -h, --help       print this help and exit\n"
           "  --version        print the version and exit\n"
           "\n"
           "Player 1 steers with the arrow keys, player 2 with W, A, S and D, unless the\n"
           "configuration file says otherwise. Options given here win over the file.\n"
           "Escape leaves a game, and in the menu leaves the program.\n"
           "\n"
           "A recorded session brings its own settings. --replay takes the options of\n"
           "presentation (--fps, --scale, --fullscreen, --close-button, --low-latency,\n"
           "and those of --modern but its pace), keeps the recorded pace unless --fps\n"
           "is given and opens no window larger than the desktop; it refuses the\n"
           "options of the rules and the inputs, which come from the file. --verify\n"
           "takes no setting at all. Options that cannot go together are refused.\n"
           "\n"
           "Exit status: 0 done; 1 a picture cannot be used; 2 usage or configuration;\n"
           "10 a session differs from its file; 11 the file is cut short; 12 the file\n"
           "is damaged or unreadable; 13 the recording cannot be written; 14 the replay\n"
           "was stopped; 15 a sync test found a difference; 16 a switch of screen failed\n"
           "both ways; 17 the X server went away; 20 a join refused; 21 the peer lost;\n"
           "22 the two machines differ; 128 + N ended by signal N.\n"
           "Network play sends only the players' inputs.\n"
           "\n"
           "More in the manual, man barcos, and in the guides installed with the game in\n"
           "share/doc/barcos/ (/usr/share/doc/barcos from the package,\n"
           "~/.local/share/doc/barcos when installed into ~/.local).\n";
}

// BARCOS_VERSION has to be a macro that expands to a string literal, because it is joined with its
// neighbours at compile time; a number or a variable would not build.
const char* texto_de_versao() { return "barcos " BARCOS_VERSION "\n"; }
