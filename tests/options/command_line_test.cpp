// The command line: a table of good and bad ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/linha_de_comando.h"

namespace {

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
        std::string line;
        for (const char* a : c.args)
            line += std::string(" ") + a;
        SCOPED_TRACE("barcos" + line);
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
        {{"-h"}, "'-h'"},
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
    EXPECT_EQ(ler({"--replay=r.rec"}).reproduzir, "r.rec");
    EXPECT_EQ(ler({"--verify", "v.rec"}).verificar, "v.rec");
    EXPECT_FALSE(ler({"--record", "s.rec"}).forcar);
}

} // namespace
