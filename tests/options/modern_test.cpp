// --modern: what it turns on, what wins over it, and what --print-config
// makes of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ajustes.h"
#include "settings/configuracao.h"
#include "settings/linha_de_comando.h"

namespace {

// The file's settings, then the command line's, as main joins them.
Ajustes resolve(const std::string& file, std::vector<const char*> args)
{
    // The second argument is the configuration text itself, so the name "test.cfg" stands beside
    // it and the cases can write their files inline.
    std::vector<Definicao> d = ler_configuracao("test.cfg", file).definicoes;
    // The parser gets an argv-like array whose slot 0 is the program's name, so {"--modern",
    // "--fps", "100"} goes in as four entries. The vector came by value, so the caller's table
    // keeps its rows.
    args.insert(args.begin(), "barcos");
    const Pedido p = ler_linha_de_comando(static_cast<int>(args.size()), args.data());
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // Ajustes cannot do.
    EXPECT_EQ(p.acao, Pedido::JOGAR) << p.erro;
    d.insert(d.end(), p.definicoes.begin(), p.definicoes.end());
    return resolver(d);
}

// The tables below fill this by position, so the order of the members is part of every expected
// row.
struct Seen {
    int fps;
    bool close, once, pads, centred, pointer, clicks;
    // Compares member by member, so a field added here joins the check at once, but seen() and the
    // printing need it too.
    bool operator==(const Seen&) const = default;
};

Seen seen(const Opcoes& o)
{
    // Same order as the members of Seen: six of the seven are bools, so two swapped here would
    // still compile.
    return {o.fps,           o.botao_fechar,      o.esc_uma_vez,   o.controles,
            o.giro_centrado, o.ponteiro_ao_mover, o.cliques_presos};
}

// GoogleTest finds this by the namespace of Seen and uses it when a comparison fails; the bools
// print as 0 or 1.
std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << "fps " << s.fps << " close " << s.close << " once " << s.once << " pads "
              << s.pads << " centred " << s.centred << " pointer " << s.pointer << " clicks "
              << s.clicks;
}

TEST(Modern, TurnsOnEverythingExceptWhatIsGiven)
{
    constexpr Seen none{0, false, false, false, false, false, false};
    constexpr Seen all{200, true, true, true, true, true, true};
    struct Case {
        const char* file;
        std::vector<const char*> args;
        Seen expected;
    };
    // The row with fps = 0 and two switches at no gives values equal to the defaults. They must
    // still hold against --modern, so being given counts, not differing from the default: fps
    // stays 0 and does not become 200.
    const Case cases[] = {
        {"", {}, none},
        {"", {"--modern"}, all},
        {"[options]\nmodern = yes\n", {}, all},
        {"[options]\nmodern = on\n", {"--centred-turns"}, all},
        // An explicit setting wins, before or after --modern.
        {"", {"--modern", "--fps", "100"}, {100, true, true, true, true, true, true}},
        {"", {"--fps", "100", "--modern"}, {100, true, true, true, true, true, true}},
        {"[options]\nfps = 60\n", {"--modern"}, {60, true, true, true, true, true, true}},
        {"[options]\nfps = 0\ngamepads = no\ncentred_turns = no\n",
         {"--modern"},
         {0, true, true, false, false, true, true}},
        {"[options]\nmodern = yes\nlatched_clicks = no\n", {}, {200, true, true, true, true, true, false}},
        // Each option alone.
        {"", {"--centred-turns"}, {0, false, false, false, true, false, false}},
        {"", {"--pointer-on-move"}, {0, false, false, false, false, true, false}},
        {"", {"--latched-clicks"}, {0, false, false, false, false, false, true}},
        // The file's "modern = no" after all.
        {"[options]\nmodern = no\n", {}, none},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args)
            line += std::string(" ") + a;
        SCOPED_TRACE(std::string("file '") + c.file + "', barcos" + line);
        const Ajustes a = resolve(c.file, c.args);
        EXPECT_TRUE(a.erros.empty());
        EXPECT_EQ(seen(a.opcoes), c.expected);
    }
}

// --print-config writes modern = yes and what it turned on; read back, the
// text gives the same options.
TEST(Modern, PrintConfigShowsWhatItTurnedOn)
{
    const Ajustes a = resolve("", {"--modern", "--fps", "100"});
    const std::string texto = escrever_ajustes(a.opcoes);
    // The line end in each string keeps "fps = 100" from matching a longer number such as 1000.
    for (const char* linha : {"modern = yes\n", "fps = 100\n", "close_button = yes\n",
                              "escape_once = yes\n", "gamepads = yes\n", "centred_turns = yes\n",
                              "pointer_on_move = yes\n", "latched_clicks = yes\n"})
        EXPECT_NE(texto.find(linha), std::string::npos) << linha << "\n" << texto;
    // find() returns npos, the largest value, for missing text; the loop above has already checked
    // that both lines are there.
    EXPECT_LT(texto.find("modern = yes"), texto.find("fps = 100"));
    const Ajustes relido = resolve(texto, {});
    EXPECT_TRUE(relido.erros.empty());
    EXPECT_EQ(seen(relido.opcoes), seen(a.opcoes));
    // Seen does not hold moderno, so the comparison above cannot notice its loss.
    EXPECT_TRUE(relido.opcoes.moderno);

    const std::string padrao = escrever_ajustes(Opcoes{});
    for (const char* linha : {"modern = no\n", "centred_turns = no\n", "pointer_on_move = no\n",
                              "latched_clicks = no\n"})
        EXPECT_NE(padrao.find(linha), std::string::npos) << linha;
}

TEST(Modern, SwitchesTakeNoValueOnTheCommandLine)
{
    // Even a value that agrees with the switch is refused. The parser is called directly because
    // resolve() expects a command line that is accepted.
    for (const char* a : {"--modern=yes", "--centred-turns=no"}) {
        const char* args[] = {"barcos", a};
        EXPECT_EQ(ler_linha_de_comando(2, args).acao, Pedido::ERRO) << a;
    }
}

// The pads are said missing only when asked for by name: --modern's pads
// are a comfort, not a request.
TEST(Modern, ThePadsAreAskedForByNameOnly)
{
    const struct {
        const char* file;
        std::vector<const char*> args;
        bool pads, asked;
    } cases[] = {
        {"", {"--modern"}, true, false},
        {"", {"--gamepads"}, true, true},
        {"", {"--modern", "--gamepads"}, true, true},
        {"[options]\ngamepads = yes\n", {}, true, true},
        {"[options]\nmodern = yes\n", {}, true, false},
        {"", {"--modern", "--no-gamepads"}, false, false},
        {"", {}, false, false},
    };
    for (const auto& c : cases) {
        const Opcoes o = resolve(c.file, c.args).opcoes;
        // args[0] is read only when there is one, as indexing an empty vector is undefined.
        EXPECT_EQ(o.controles, c.pads) << c.file << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(o.controles_pedidos, c.asked) << c.file << (c.args.empty() ? "" : c.args[0]);
    }
}

} // namespace
