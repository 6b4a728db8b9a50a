// The command line: a table of good and bad ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/linha_de_comando.h"

namespace {

// The command line as a trace shows it.
std::string shown(const std::vector<const char*>& args)
{
    std::string line = "barcos";
    for (const char* a : args)
        line += std::string(" ") + a;
    return line;
}

// Takes the arguments by value, so the program name goes into a copy and the caller's row stays as
// it was for the trace. Unlike main's argv, the array has no null pointer after its last element:
// the parser must stop by the count.
Pedido ler(std::vector<const char*> args)
{
    args.insert(args.begin(), "barcos");
    return ler_linha_de_comando(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, GoodLinesSetTheOptions)
{
    struct Case {
        std::vector<const char*> args;
        int fps;
        bool close, once;
    };
    // An fps of 0 is what remains when no --fps is given, and it cannot be asked for: 1 and 1000
    // are the ends of the range, with 0 and 1001 refused in BadLinesNameTheArgument. Leading zeros
    // do no harm, as 007 gives 7.
    const Case cases[] = {
        {{}, 0, false, false},
        {{"--fps", "200", "--close-button", "--escape-once"}, 200, true, true},
        {{"--escape-once", "--fps", "1"}, 1, false, true},
        {{"--fps", "1000"}, 1000, false, false},
        {{"--fps=60"}, 60, false, false},
        {{"--fps", "007"}, 7, false, false},
        {{"--fps", "60", "--fps", "500"}, 500, false, false}, // the last one counts
        {{"--close-button", "--close-button"}, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.args));
        const Pedido p = ler(c.args);
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        EXPECT_EQ(p.opcoes.fps, c.fps);
        EXPECT_EQ(p.opcoes.botao_fechar, c.close);
        EXPECT_EQ(p.opcoes.esc_uma_vez, c.once);
    }
}

// Help and version win over what follows them, not over an error before.
TEST(CommandLine, HelpAndVersion)
{
    EXPECT_EQ(ler({"--help"}).acao, Pedido::AJUDA);
    EXPECT_EQ(ler({"-h"}).acao, Pedido::AJUDA);
    // Reading stops at --help, so --bogus is not reached; two lines down the same words in the
    // other order give the error.
    EXPECT_EQ(ler({"--fps", "60", "--help", "--bogus"}).acao, Pedido::AJUDA);
    EXPECT_EQ(ler({"--version"}).acao, Pedido::VERSAO);
    EXPECT_EQ(ler({"--bogus", "--help"}).acao, Pedido::ERRO);
    EXPECT_STREQ(texto_de_versao(), "barcos " BARCOS_VERSION "\n");
    const std::string ajuda = texto_de_ajuda();
    for (const char* o : {"--fps N", "--close-button", "--escape-once", "--help", "--version"})
        EXPECT_NE(ajuda.find(o), std::string::npos) << o;
}

// Each error is one line that names the argument at fault and points to --help.
TEST(CommandLine, BadLinesNameTheArgument)
{
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    // --fps takes the next word as its value whatever it looks like, so in --fps --close-button
    // the second word is the one named; with no word left, the option itself is. The value with
    // twenty digits is too large for 64 bits and must be refused, not wrapped into the range.
    // --force is an error unless --record is there too.
    const Case cases[] = {
        {{"--fps", "0"}, "'0'"},
        {{"--fps", "abc"}, "'abc'"},
        {{"--fps", "12x"}, "'12x'"},
        {{"--fps", "1001"}, "'1001'"},
        {{"--fps", "99999999999999999999"}, "'99999999999999999999'"},
        {{"--fps", "-5"}, "'-5'"},
        {{"--fps", "+5"}, "'+5'"},
        {{"--fps", " 5"}, "' 5'"},
        {{"--fps", ""}, "''"},
        {{"--fps="}, "''"},
        {{"--fps", "--close-button"}, "'--close-button'"},
        {{"--fps"}, "'--fps'"},
        {{"--close-button", "--fps"}, "'--fps'"},
        {{"--bogus"}, "'--bogus'"},
        {{"--fps60"}, "'--fps60'"},
        {{"--Close-Button"}, "'--Close-Button'"},
        {{"extra"}, "'extra'"},
        {{"--fps", "60", "extra"}, "'extra'"},
        {{"-"}, "'-'"},
        {{"--record"}, "'--record'"},
        {{"--verify="}, "'--verify'"},
        {{"--record", "a", "--replay", "b"}, "'--replay'"},
        {{"--verify", "a", "--record", "b"}, "'--record'"},
        {{"--force"}, "'--force'"},
        {{"--force", "--replay", "a"}, "'--force'"},
    };
    for (const Case& c : cases) {
        // Brackets around each argument keep the empty and blank ones visible in the trace: --fps
        // with an empty value shows as [--fps] [].
        std::string line;
        for (const char* a : c.args)
            line += std::string(" [") + a + "]";
        SCOPED_TRACE("barcos" + line);
        const Pedido p = ler(c.args);
        ASSERT_EQ(p.acao, Pedido::ERRO);
        EXPECT_NE(p.erro.find(c.named), std::string::npos) << p.erro;
        EXPECT_NE(p.erro.find("--help"), std::string::npos) << p.erro;
        EXPECT_EQ(p.erro.find('\n'), std::string::npos) << p.erro;
        EXPECT_EQ(p.erro.rfind("barcos: ", 0), 0u) << p.erro;
    }
}

TEST(CommandLine, RecordedSessions)
{
    const Pedido gravar = ler({"--record", "s.rec", "--force", "--fps", "200"});
    ASSERT_EQ(gravar.acao, Pedido::JOGAR) << gravar.erro;
    EXPECT_EQ(gravar.gravar, "s.rec");
    EXPECT_TRUE(gravar.forcar);
    EXPECT_EQ(gravar.opcoes.fps, 200);
    // A file name can follow an equals sign or come as the next argument; the two lines here try
    // one form each.
    EXPECT_EQ(ler({"--replay=r.rec"}).reproduzir, "r.rec");
    EXPECT_EQ(ler({"--verify", "v.rec"}).verificar, "v.rec");
    EXPECT_FALSE(ler({"--record", "s.rec"}).forcar);
}

// Every switch can be turned off, the last word counting, --modern's too.
TEST(CommandLine, EverySwitchHasItsNo)
{
    // The words apply from left to right. --modern first sets a whole group, then --no-gamepads
    // takes one member back out of it, and --escape-once is undone by the word after it. What no
    // later word touches keeps the value from --modern, such as the fps of 200 checked below.
    const Pedido p = ler({"--modern", "--no-gamepads", "--no-close-button", "--escape-once",
                          "--no-escape-once", "--no-fullscreen"});
    ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
    EXPECT_TRUE(p.opcoes.moderno);
    EXPECT_FALSE(p.opcoes.controles);
    EXPECT_FALSE(p.opcoes.botao_fechar);
    EXPECT_FALSE(p.opcoes.esc_uma_vez);
    EXPECT_TRUE(p.opcoes.giro_centrado); // the rest of --modern stays
    EXPECT_EQ(p.opcoes.fps, 200);
    EXPECT_FALSE(ler({"--no-modern"}).opcoes.moderno);
    // An option that takes a value has no negative form, and a negative switch accepts no value,
    // not even yes.
    for (const char* bad : {"--no-fps", "--no-scale", "--no-bogus", "--no-close-button=yes"})
        EXPECT_EQ(ler({bad}).acao, Pedido::ERRO) << bad;
}

// One rule for the options that a recorded session and --print-config meet:
// those that cannot go together are refused, both named.
TEST(CommandLine, TheOptionRule)
{
    struct Case {
        std::vector<const char*> args;
        const char* error; // nullptr: accepted
    };
    // --verify refuses even presentation such as --fps and --scale, while --replay allows it and
    // refuses only what changes the rules. The error names a switch by its positive form, so
    // --no-escape-once is reported as --escape-once. --modern passes with a replay although it
    // also sets rules; the next test shows that those are dropped. --no-config goes with all of
    // them.
    const Case cases[] = {
        {{"--config", "a.cfg", "--no-config"}, "options '--config' and '--no-config' cannot go together"},
        {{"--print-config", "--record", "x"}, "options '--print-config' and '--record' cannot go together"},
        {{"--replay", "r", "--print-config"}, "options '--print-config' and '--replay'"},
        {{"--print-config", "--verify", "v"}, "options '--print-config' and '--verify'"},
        {{"--record", "a", "--replay", "b"}, "options '--record' and '--replay' cannot go together"},
        {{"--verify", "s.rec", "--config", "/nonexistent"}, "options '--verify' and '--config'"},
        {{"--verify", "s.rec", "--fps", "60"}, "options '--verify' and '--fps'"},
        {{"--verify", "s.rec", "--scale", "2"}, "options '--verify' and '--scale'"},
        {{"--replay", "r", "--config", "c"}, "options '--replay' and '--config'"},
        {{"--replay", "r", "--centred-turns"}, "option '--centred-turns' changes the rules"},
        {{"--replay", "r", "--no-escape-once"}, "option '--escape-once' changes the rules"},
        {{"--replay", "r", "--gamepads"}, "option '--gamepads' changes the rules"},
        {{"--replay", "r", "--deadzone", "5"}, "option '--deadzone' changes the rules"},
        {{"--replay", "r", "--regatta"}, "option '--regatta' changes the rules"},
        {{"--replay", "r", "--computer", "1"}, "option '--computer' changes the rules"},
        // Presentation goes with a replay; rules and presentation with a game.
        {{"--replay", "r", "--fps", "60", "--scale", "2", "--fullscreen", "--low-latency",
          "--no-close-button", "--modern"},
         nullptr},
        {{"--record", "x", "--centred-turns", "--scale", "2", "--config", "c"}, nullptr},
        {{"--print-config", "--centred-turns", "--no-config"}, nullptr},
        {{"--verify", "s.rec", "--no-config"}, nullptr},
        {{"--replay", "r", "--no-config"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.args));
        const Pedido p = ler(c.args);
        if (!c.error) {
            // Asks only that the line is not an error, since the accepted rows mix replays, a
            // recording, a verification and --print-config, and which action each one gives is not
            // the point here.
            EXPECT_NE(p.acao, Pedido::ERRO) << p.erro;
            continue;
        }
        ASSERT_EQ(p.acao, Pedido::ERRO);
        EXPECT_NE(p.erro.find(c.error), std::string::npos) << p.erro;
    }
}

// A replay: the recorded options, with the command line's presentation.
TEST(CommandLine, AReplayTakesPresentationFromTheLineAndTheRestFromItsFile)
{
    // Stands for the options stored in a recording. The values differ from what an empty line
    // gives, such as 60 against an fps of 0, so a default that overwrote a recorded value would
    // show.
    Opcoes gravadas;
    gravadas.fps = 60;
    gravadas.giro_centrado = true;
    gravadas.escala = 3;
    struct Case {
        std::vector<const char*> args;
        int fps, escala;
        bool latencia, cheia, fechar;
    };
    // An option not on the line leaves the recorded value, so the empty row keeps 60 and 3.
    // --modern alone changes the scale to -1 and turns low latency on, but the fps stays 60 and
    // not the 200 it gives a game. A value written out wins over the group: --modern --fps 30
    // --scale 2 ends with 30 and 2.
    const Case cases[] = {
        {{}, 60, 3, false, false, true},
        {{"--fps", "120"}, 120, 3, false, false, true},
        {{"--modern"}, 60, -1, true, false, true}, // its pace is not taken
        {{"--modern", "--fps", "30", "--scale", "2"}, 30, 2, true, false, true},
        {{"--scale", "1", "--fullscreen"}, 60, 1, false, true, true},
        {{"--no-close-button"}, 60, 3, false, false, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args{"--replay", "r"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Pedido p = ler(args);
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        Opcoes base = gravadas;
        // Turned on in the base so that --no-close-button in the last row has something to turn
        // off, and the other rows show that it is kept.
        base.botao_fechar = true;
        // Takes p.definicoes, not p.opcoes: the merge has to know which options the line really
        // named, and finished options no longer tell a default from a choice.
        const Opcoes o = opcoes_da_reproducao(base, p.definicoes);
        SCOPED_TRACE(c.args.empty() ? "(nothing)" : c.args[0]);
        EXPECT_EQ(o.fps, c.fps);
        EXPECT_EQ(o.escala, c.escala);
        EXPECT_EQ(o.baixa_latencia, c.latencia);
        EXPECT_EQ(o.tela_cheia, c.cheia);
        EXPECT_EQ(o.botao_fechar, c.fechar);
        EXPECT_TRUE(o.giro_centrado);
        EXPECT_FALSE(o.esc_uma_vez); // --modern's rules are not taken
    }
}

} // namespace
