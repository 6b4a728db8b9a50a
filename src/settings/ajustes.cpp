/*
 * Turns settings given as text into an Opcoes and back again, driven by the table `ajustes`. A row
 * holds a setting's names, type, bounds, role and an accessor to its field, so lookup, parsing,
 * messages and printing share one description. Values are parsed and stored by guardar, which
 * serves resolver, the replay merge and, on a scratch Opcoes, the check of an option's value.
 * resolver works in passes: the definitions in the order given, then the values of --modern for
 * what was left out, then the checks that need several settings at once.
 */
#include "settings/ajustes.h"

#include <allegro.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "settings/citacao.h"
#include "settings/teclas.h"

// The type picks the branch in guardar, o_que_leva and escrever_ajustes, and the accessor they
// use: SIM_NAO goes through `sim`, the other types through `numero`. A new type needs a branch in
// all three.
enum class TipoDeAjuste { SIM_NAO, NUMERO, TECLA, ESCALA, NIVEL, IDIOMA };

// One row of the table. The accessors return references, so the same row both reads and writes a
// field of whatever Opcoes it is handed; the accessor that the type does not use is left null and
// must not be called.
struct Ajuste {
    const char* secao;
    const char* nome;
    const char* opcao;   // on the command line, or nullptr
    TipoDeAjuste tipo;
    Papel papel;
    // NIVEL takes its upper bound from `maximo` too; its lower bound is the 1 written in guardar,
    // because 0 is what "no" stores.
    int minimo, maximo;  // NUMERO, ESCALA
    // Applied by erro_da_opcao and o_que_a_opcao_leva, while resolver applies `minimo`. So fps = 0
    // is accepted from the file, but --fps 0 is refused.
    int minimo_na_linha; // NUMERO, ESCALA: the command line's least value
    int& (*numero)(Opcoes&);
    bool& (*sim)(Opcoes&);
    // Kept as text and stored through guardar like a typed value. It must be one that the row's
    // type accepts: the callers that apply it do not look at the error.
    const char* moderno = nullptr; // the value under --modern; nullptr: untouched
};

// Built for Windows: no X11 display driver.
#ifdef _WIN32
constexpr bool sem_x11 = true;
#else
constexpr bool sem_x11 = false;
#endif

namespace {

// The table, in the order --print-config writes it.
const Ajuste ajustes[] = {
    {"player1", "up", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[0].cima; }, nullptr},
    {"player1", "down", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[0].baixo; }, nullptr},
    {"player1", "left", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[0].esquerda; }, nullptr},
    {"player1", "right", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[0].direita; }, nullptr},
    {"player1", "gamepad", nullptr, TipoDeAjuste::NUMERO, Papel::REGRA, 0, 8, 0,
     [](Opcoes& o) -> int& { return o.controle[0]; }, nullptr},
    {"player1", "computer", nullptr, TipoDeAjuste::NIVEL, Papel::REGRA, 0, 5, 0,
     [](Opcoes& o) -> int& { return o.computador[0]; }, nullptr},
    {"player2", "up", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[1].cima; }, nullptr},
    {"player2", "down", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[1].baixo; }, nullptr},
    {"player2", "left", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[1].esquerda; }, nullptr},
    {"player2", "right", nullptr, TipoDeAjuste::TECLA, Papel::REGRA, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.teclas[1].direita; }, nullptr},
    {"player2", "gamepad", nullptr, TipoDeAjuste::NUMERO, Papel::REGRA, 0, 8, 0,
     [](Opcoes& o) -> int& { return o.controle[1]; }, nullptr},
    {"player2", "computer", nullptr, TipoDeAjuste::NIVEL, Papel::REGRA, 0, 5, 0,
     [](Opcoes& o) -> int& { return o.computador[1]; }, nullptr},
    {"options", "modern", "--modern", TipoDeAjuste::SIM_NAO, Papel::APRESENTACAO, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.moderno; }},
    {"options", "fps", "--fps", TipoDeAjuste::NUMERO, Papel::APRESENTACAO, 0, 1000, 1,
     [](Opcoes& o) -> int& { return o.fps; }, nullptr, "200"},
    {"options", "close_button", "--close-button", TipoDeAjuste::SIM_NAO, Papel::APRESENTACAO, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.botao_fechar; }, "yes"},
    {"options", "escape_once", "--escape-once", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.esc_uma_vez; }, "yes"},
    {"options", "confirm_escape", "--confirm-escape", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.confirmar_esc; }, "yes"},
    {"options", "gamepads", "--gamepads", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.controles; }, "yes"},
    {"options", "deadzone", "--deadzone", TipoDeAjuste::NUMERO, Papel::REGRA, 0, 90, 0,
     [](Opcoes& o) -> int& { return o.zona_morta; }, nullptr},
    {"options", "centred_turns", "--centred-turns", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.giro_centrado; }, "yes"},
    {"options", "pointer_on_move", "--pointer-on-move", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.ponteiro_ao_mover; }, "yes"},
    {"options", "latched_clicks", "--latched-clicks", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.cliques_presos; }, "yes"},
    // --low-latency drives the X11 driver: not part of --modern on Windows.
    {"options", "low_latency", "--low-latency", TipoDeAjuste::SIM_NAO, Papel::APRESENTACAO, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.baixa_latencia; }, sem_x11 ? nullptr : "yes"},
    {"options", "scale", "--scale", TipoDeAjuste::ESCALA, Papel::APRESENTACAO, 0, 8, 1,
     [](Opcoes& o) -> int& { return o.escala; }, nullptr, "auto"},
    {"options", "fullscreen", "--fullscreen", TipoDeAjuste::SIM_NAO, Papel::APRESENTACAO, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.tela_cheia; }, nullptr},
    {"options", "regatta", "--regatta", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.regata; }},
    {"options", "course", "--course", TipoDeAjuste::NUMERO, Papel::REGRA, 0, 999999, 1,
     [](Opcoes& o) -> int& { return o.curso; }, nullptr},
    {"options", "series", "--series", TipoDeAjuste::NUMERO, Papel::REGRA, 0, 5, 0,
     [](Opcoes& o) -> int& { return o.serie; }, nullptr},
    {"options", "ghost", "--ghost", TipoDeAjuste::SIM_NAO, Papel::REGRA, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.fantasma; }},
    {"options", "records", "--records", TipoDeAjuste::SIM_NAO, Papel::APRESENTACAO, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.recordes; }},
    {"options", "language", "--language", TipoDeAjuste::IDIOMA, Papel::APRESENTACAO, 0, 0, 0,
     [](Opcoes& o) -> int& { return o.idioma; }, nullptr, "locale"},
    {"options", "sound", "--sound", TipoDeAjuste::SIM_NAO, Papel::APRESENTACAO, 0, 0, 0, nullptr,
     [](Opcoes& o) -> bool& { return o.som; }, "yes"},
    {"options", "volume", "--volume", TipoDeAjuste::NUMERO, Papel::APRESENTACAO, 0, 100, 0,
     [](Opcoes& o) -> int& { return o.volume; }, nullptr},
};

// The languages' names, by the value of Opcoes::idioma.
constexpr const char* idiomas[] = {"pt", "en", "locale"};
// Gives 0 for "pt", 1 for "en", -1 for "locale" and -2 for an unknown name. The failure needs its
// own value because -1 is a real setting.
int idioma_pelo_nome(std::string_view nome)
{
    // The position in `idiomas` is the stored value, so reordering the names changes their
    // meaning. The 3 here and the 2 that stands for "locale", here and in escrever_ajustes, must
    // follow a change of the list.
    for (int i = 0; i < 3; ++i)
        if (minusculas(nome) == idiomas[i])
            return i == 2 ? -1 : i;
    return -2;
}

// Kept apart from the table: a row in a new section also needs its name here, or the file's reader
// reports the section as unknown.
constexpr const char* secoes[] = {"player1", "player2", "options"};

// A whole decimal number, digits only, within the bounds.
bool ler_numero(std::string_view texto, int minimo, int maximo, int& n)
{
    // Signs, spaces and decimal points fail here, before any conversion: "+5" and "-1" are
    // refused, while "007" passes and gives 7.
    if (texto.empty() || texto.find_first_not_of("0123456789") != texto.npos)
        return false;
    int v = 0;
    // A number too large for int comes back as a failure rather than a wrapped value. The result
    // is held in `v` until the bounds are checked, so a refused text leaves `n` as it was.
    const auto [fim, falha] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (falha != std::errc{} || fim != texto.data() + texto.size() || v < minimo || v > maximo)
        return false;
    n = v;
    return true;
}

// Returns whether the word was understood, not what it means: "off" returns true with v = false.
// An unknown word leaves `v` untouched.
bool ler_sim_nao(std::string_view texto, bool& v)
{
    const std::string t = minusculas(texto);
    for (const char* s : {"yes", "true", "on", "1"})
        if (t == s)
            return v = true;
    for (const char* s : {"no", "false", "off", "0"})
        if (t == s) {
            v = false;
            return true;
        }
    return false;
}

// What the setting takes, in words.
std::string o_que_leva(const Ajuste& a, int minimo)
{
    switch (a.tipo) {
    case TipoDeAjuste::SIM_NAO: return "yes or no";
    case TipoDeAjuste::TECLA: return "a key name such as UP, W, PGUP or ENTER_PAD";
    case TipoDeAjuste::IDIOMA: return "en, pt or locale";
    case TipoDeAjuste::NUMERO: break;
    case TipoDeAjuste::NIVEL: return "a level from 1 to 5, auto or no";
    case TipoDeAjuste::ESCALA:
        return "a whole number from " + std::to_string(minimo) + " to " +
               std::to_string(a.maximo) + ", auto or fit";
    }
    return "a whole number from " + std::to_string(minimo) + " to " + std::to_string(a.maximo);
}

// Stores the value, or says what is wrong with it.
std::string guardar(const Ajuste& a, std::string_view valor, int minimo, Opcoes& o)
{
    // A branch sets this once it has stored a value; if it stays false, the text was refused and
    // the message at the end is built.
    bool certo = false;
    switch (a.tipo) {
    case TipoDeAjuste::SIM_NAO: certo = ler_sim_nao(valor, a.sim(o)); break;
    case TipoDeAjuste::NUMERO: certo = ler_numero(valor, minimo, a.maximo, a.numero(o)); break;
    case TipoDeAjuste::NIVEL: {
        // "no" (or any word for it) is a person at the keys; "auto" the
        // computer whose level follows the person's results, from the middle
        // one or where the records left it.
        bool sim = true;
        // The flag's index comes from the seventh letter of the section, the digit in "player1" or
        // "player2", so NIVEL fits only rows of those sections. It is cleared first so that a
        // later "4" replaces an earlier "auto" completely.
        bool& automatico = o.computador_auto[a.secao[6] == '2' ? 1 : 0];
        automatico = false;
        if (minusculas(valor) == "auto") {
            a.numero(o) = 3;
            automatico = certo = true;
        } else if (ler_sim_nao(valor, sim) && !sim) {
            // The words for no are tried before the number, so "0" ends here. "1" is also a word
            // for yes, but `sim` is then true and the text goes on to ler_numero, which stores
            // level 1; "yes" goes there too and is refused.
            a.numero(o) = 0;
            certo = true;
        } else {
            certo = ler_numero(valor, 1, a.maximo, a.numero(o));
        }
        break;
    }
    case TipoDeAjuste::ESCALA:
        // "auto" is stored as -1, "fit" as -2.
        if (minusculas(valor) == "auto" || minusculas(valor) == "fit") {
            a.numero(o) = minusculas(valor) == "auto" ? -1 : -2;
            certo = true;
        } else {
            certo = ler_numero(valor, minimo, a.maximo, a.numero(o));
        }
        break;
    case TipoDeAjuste::IDIOMA:
        if (const int i = idioma_pelo_nome(valor); i != -2) {
            a.numero(o) = i;
            certo = true;
        }
        break;
    case TipoDeAjuste::TECLA:
        // Zero is the answer for a name that is no key, so a key can be stored only when its code
        // is not zero.
        if (const int t = tecla_pelo_nome(valor)) {
            a.numero(o) = t;
            certo = true;
        }
        break;
    }
    // Empty means stored. Otherwise the text is the tail of a sentence that the caller opens: 2000
    // for fps in the file gives "a whole number from 0 to 1000, not '2000'", and resolver puts the
    // place, the name and "takes" before it.
    return certo ? std::string() : o_que_leva(a, minimo) + ", not '" + citar(valor) + "'";
}

const Ajuste* procurar(std::string_view secao, std::string_view nome)
{
    for (const Ajuste& a : ajustes)
        if (secao == a.secao && nome == a.nome)
            return &a;
    return nullptr;
}

std::string nome_completo(const Ajuste& a) { return std::string(a.nome) + " in [" + a.secao + "]"; }

} // namespace

std::string minusculas(std::string_view s)
{
    // The cast to unsigned char is needed: std::tolower is undefined for a negative value other
    // than EOF, which a byte of UTF-8 text can be where char is signed.
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool secao_conhecida(std::string_view secao)
{
    // Compares exactly, so the caller passes the name through minusculas first, as
    // ler_configuracao does.
    return std::find(std::begin(secoes), std::end(secoes), secao) != std::end(secoes);
}

const Ajuste* ajuste_da_opcao(std::string_view opcao)
{
    // Rows without an option, such as the keys, must be skipped before the comparison: a
    // string_view cannot be built from a null pointer.
    for (const Ajuste& a : ajustes)
        if (a.opcao && opcao == a.opcao)
            return &a;
    return nullptr;
}

bool leva_valor(const Ajuste& a) { return a.tipo != TipoDeAjuste::SIM_NAO; }


std::string opcao_de(const Definicao& d)
{
    // A setting without an option of its own in the table, such as "computer", gets "--" and its
    // name.
    const Ajuste* a = procurar(d.secao, d.nome);
    return a && a->opcao ? a->opcao : "--" + d.nome;
}

Papel papel_de(const Definicao& d)
{
    const Ajuste* a = procurar(d.secao, d.nome);
    // An unknown setting counts as one of the rules, so it is not taken for presentation.
    return a ? a->papel : Papel::REGRA;
}

Opcoes opcoes_da_reproducao(const Opcoes& gravadas, const std::vector<Definicao>& linha)
{
    // Starts from the recording and changes only presentation. `dados` remembers what the command
    // line gave, so that --modern fills the rest whatever the order of the options.
    Opcoes r = gravadas;
    std::vector<const Ajuste*> dados;
    bool moderno = false;
    for (const Definicao& d : linha) {
        const Ajuste* a = procurar(d.secao, d.nome);
        if (!a || a->papel != Papel::APRESENTACAO)
            continue;
        // Held back until the loop ends, with the last one given deciding. It is not stored in the
        // result, whose `moderno` stays as recorded.
        if (std::string_view(a->nome) == "modern") {
            bool v = false;
            ler_sim_nao(d.valor, v);
            moderno = v;
            continue;
        }
        // The message is dropped here; a refused value still enters `dados`, which keeps --modern
        // from setting that one.
        guardar(*a, d.valor, a->minimo, r);
        dados.push_back(a);
    }
    // With a recording at fps 50, --modern alone leaves 50 and turns on the close button; --modern
    // with --fps 100 gives 100, stored in the loop above.
    if (moderno)
        for (const Ajuste& a : ajustes)
            if (a.moderno && a.papel == Papel::APRESENTACAO && std::string_view(a.nome) != "fps" &&
                std::find(dados.begin(), dados.end(), &a) == dados.end())
                guardar(a, a.moderno, a.minimo, r);
    return r;
}

std::string o_que_a_opcao_leva(const Ajuste& a) { return o_que_leva(a, a.minimo_na_linha); }

std::string erro_da_opcao(const Ajuste& a, std::string_view opcao, std::string_view valor)
{
    // The value is stored in a scratch copy just to learn whether it will do; the caller's options
    // are not touched.
    Opcoes rascunho;
    const std::string erro = guardar(a, valor, a.minimo_na_linha, rascunho);
    return erro.empty() ? erro : "option '" + std::string(opcao) + "' takes " + erro;
}

Definicao definicao_da_opcao(const Ajuste& a, std::string_view valor)
{
    // For a switch the value passed in is ignored and "yes" is written.
    return {a.secao, a.nome, leva_valor(a) ? std::string(valor) : "yes", "the command line"};
}

Ajustes resolver(const std::vector<Definicao>& definicoes)
{
    Ajustes r;
    // The last place each setting was given, for the key check below.
    std::map<const Ajuste*, std::string> onde;
    for (const Definicao& d : definicoes) {
        const Ajuste* a = procurar(d.secao, d.nome);
        if (!a) {
            r.erros.push_back(d.onde + ": unknown setting '" + citar(d.nome) + "' in [" +
                              citar(d.secao) + "]");
            continue;
        }
        // A refused value is not entered in `onde`. The setting then still counts as not given,
        // unless an earlier definition of it was good, and --modern may fill it.
        const std::string erro = guardar(*a, d.valor, a->minimo, r.opcoes);
        if (!erro.empty())
            r.erros.push_back(d.onde + ": " + nome_completo(*a) + " takes " + erro);
        else
            onde[a] = d.onde;
    }

    // --modern's values, for the settings given nowhere: one given in the
    // file or on the command line wins, wherever it stands.
    if (r.opcoes.moderno)
        for (const Ajuste& a : ajustes)
            if (a.moderno && !onde.count(&a))
                guardar(a, a.moderno, a.minimo, r.opcoes);

    // Pads asked for by name, not only as one of --modern's comforts: only
    // then is a player told that none is there.
    r.opcoes.controles_pedidos = r.opcoes.controles && onde.count(ajuste_da_opcao("--gamepads"));

    // A series is of 3 races or 5, and of races.
    if (const Ajuste* s = ajuste_da_opcao("--series"); r.opcoes.serie && onde.count(s)) {
        // The table's bounds, 0 to 5, let 1, 2 and 4 through, so they are caught here. The tests
        // are chained: a series of 4 without a regatta gives just the first message.
        if (r.opcoes.serie != 3 && r.opcoes.serie != 5)
            r.erros.push_back(onde[s] + ": series in [options] takes 3 or 5, not '" +
                              std::to_string(r.opcoes.serie) + "'");
        else if (!r.opcoes.regata)
            r.erros.push_back(onde[s] + ": series in [options] needs regatta = yes (--regatta)");
    }

    // Where there is no X11 driver, --low-latency asked for by name is refused.
    if (const Ajuste* l = ajuste_da_opcao("--low-latency"); sem_x11 && r.opcoes.baixa_latencia && onde.count(l))
        r.erros.push_back(onde[l] + ": low_latency in [options] drives the X11 display driver, which "
                                    "Windows has not");

    // A ghost run is a race of player 1 alone, one course at a time.
    if (const Ajuste* g = ajuste_da_opcao("--ghost"); r.opcoes.fantasma && onde.count(g)) {
        // "auto" for player 2 is caught as well, since guardar stores level 3 for it and 0 means
        // no computer. Only the first clash is reported.
        if (!r.opcoes.regata)
            r.erros.push_back(onde[g] + ": ghost in [options] needs regatta = yes (--regatta)");
        else if (r.opcoes.serie)
            r.erros.push_back(onde[g] + ": ghost in [options] and series cannot go together: a "
                                        "ghost run is one course");
        else if (r.opcoes.computador[1])
            r.erros.push_back(onde[g] + ": ghost in [options] races player 1 alone: player 2 "
                                        "cannot be the computer");
    }

    // A race is paced at 200 passes a second unless the pace is given, and
    // its time is counted at its pace.
    const Ajuste* fps = ajuste_da_opcao("--fps");
    // Must come before the line below, which copies the pace. An fps from --modern is not in
    // `onde`, so it is replaced too, by the same 200.
    if (r.opcoes.regata && !onde.count(fps))
        r.opcoes.fps = 200;
    // Zero cannot serve as a rate to count time by: fps = 0 gives 200 here, while `fps` itself
    // stays 0.
    r.opcoes.ritmo_da_regata = r.opcoes.fps > 0 ? r.opcoes.fps : 200;

    // Each key steers one direction of one player, and the keys the game
    // keeps for itself none: Escape and Enter always, P in a race, F11 while
    // it switches the screen.
    std::vector<const Ajuste*> teclas;
    for (const Ajuste& a : ajustes)
        if (a.tipo == TipoDeAjuste::TECLA)
            teclas.push_back(&a);
    auto lugar = [&](const Ajuste* a) {
        const auto i = onde.find(a);
        return i != onde.end() ? i->second : "by default";
    };
    // Looks at the final keys, defaults included, so it has to follow all the storing above. A key
    // that is both reserved and bound twice gets both kinds of message.
    for (std::size_t i = 0; i < teclas.size(); ++i) {
        const int t = teclas[i]->numero(r.opcoes);
        const char* reservada = t == KEY_ESC     ? "ESC, which leaves the screen"
                                : t == KEY_ENTER ? "ENTER, which chooses in the menus"
                                : t == KEY_P && r.opcoes.regata ? "P, which pauses a race"
                                : t == KEY_F11 && (r.opcoes.escala != 0 || r.opcoes.tela_cheia)
                                    ? "F11, which switches between the window and full screen "
                                      "with --scale or --fullscreen"
                                    : nullptr;
        if (reservada)
            r.erros.push_back(lugar(teclas[i]) + ": " + nome_completo(*teclas[i]) +
                              " cannot be " + reservada);
        // Starting at i + 1 visits each pair once. The inner loop then reports at each place that
        // set the key: two messages when both were given or both are defaults, one when a given
        // key collides with a default.
        for (std::size_t j = i + 1; j < teclas.size(); ++j) {
            if (teclas[j]->numero(r.opcoes) != t)
                continue;
            const std::string tecla = nome_da_tecla(t);
            // Named at the place that set it, and at the other one too.
            for (auto [aqui, outro] : {std::pair{teclas[i], teclas[j]}, std::pair{teclas[j], teclas[i]}})
                if (onde.count(aqui) || !onde.count(outro))
                    r.erros.push_back(lugar(aqui) + ": key " + tecla + " is bound twice: " +
                                      nome_completo(*aqui) + " and " + nome_completo(*outro) +
                                      " (" + lugar(outro) + ")");
        }
    }
    return r;
}

std::string escrever_ajustes(const Opcoes& o)
{
    // The accessors need a non-const Opcoes, hence the copy. Every row is written, so when the
    // text is read back no setting is left for a recorded modern = yes to fill in.
    Opcoes copia = o;
    std::string texto = "# barcos settings: barcos --print-config\n";
    const char* secao = nullptr;
    for (const Ajuste& a : ajustes) {
        // The header is written when the section changes, so the rows of one section must stand
        // together in the table; otherwise the header would appear twice.
        if (!secao || std::string_view(secao) != a.secao) {
            texto += std::string(secao ? "\n" : "") + "[" + a.secao + "]\n";
            secao = a.secao;
        }
        texto += std::string(a.nome) + " = ";
        switch (a.tipo) {
        case TipoDeAjuste::SIM_NAO: texto += a.sim(copia) ? "yes" : "no"; break;
        case TipoDeAjuste::NUMERO: texto += std::to_string(a.numero(copia)); break;
        case TipoDeAjuste::NIVEL:
            // The flag is tested before the number: with "auto" the number is also set, and
            // printing "3" would turn it into a fixed level.
            texto += copia.computador_auto[a.secao[6] == '2' ? 1 : 0] ? "auto"
                     : a.numero(copia)                                   ? std::to_string(a.numero(copia))
                                                                         : "no";
            break;
        case TipoDeAjuste::ESCALA:
            texto += a.numero(copia) == -1   ? "auto"
                     : a.numero(copia) == -2 ? "fit"
                                             : std::to_string(a.numero(copia));
            break;
        // The stored -1 is mapped back to position 2, "locale", before it is used as an index.
        case TipoDeAjuste::IDIOMA: texto += idiomas[a.numero(copia) < 0 ? 2 : a.numero(copia)]; break;
        case TipoDeAjuste::TECLA: {
            const char* n = nome_da_tecla(a.numero(copia));
            texto += n ? n : "?";
            break;
        }
        }
        texto += "\n";
    }
    return texto;
}
