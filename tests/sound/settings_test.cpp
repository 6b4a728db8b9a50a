// The sound's settings: --sound, --no-sound, --volume and their lines in the
// file, with and under --modern, and the values refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ajustes.h"
#include "settings/configuracao.h"
#include "settings/linha_de_comando.h"

namespace {

// The vector is taken by value so that the program's name can go in front, where a real argument
// list has it.
Pedido ler(std::vector<const char*> args)
{
    args.insert(args.begin(), "barcos");
    return ler_linha_de_comando(static_cast<int>(args.size()), args.data());
}

// The file's settings, then the command line's, as main joins them.
Ajustes resolve(const std::string& file, std::vector<const char*> args)
{
    // Order matters: the file's settings go first so that the command line's, added after them,
    // win. A file volume of 10 followed by --volume 100 gives 100.
    std::vector<Definicao> d = ler_configuracao("test.cfg", file).definicoes;
    const Pedido p = ler(args);
    // The check does not stop the test, since gtest's fatal assertions cannot be used in a
    // function that returns a value.
    EXPECT_EQ(p.acao, Pedido::JOGAR) << p.erro;
    d.insert(d.end(), p.definicoes.begin(), p.definicoes.end());
    return resolver(d);
}

TEST(SoundSettings, FileCommandLineAndModern)
{
    // Sound and volume are independent: a volume alone leaves the sound off, and volume 0 leaves
    // it on. An explicit --no-sound beats --modern in either order, while between --sound and
    // --no-sound the later one wins.
    const struct {
        const char* file;
        std::vector<const char*> args;
        bool som;
        int volume;
    } cases[] = {
        {"", {}, false, 70},
        {"", {"--sound"}, true, 70},
        {"", {"--modern"}, true, 70},
        {"", {"--modern", "--no-sound"}, false, 70},
        {"", {"--no-sound", "--modern"}, false, 70},
        {"", {"--sound", "--no-sound"}, false, 70},
        {"", {"--no-sound", "--sound"}, true, 70},
        {"[options]\nsound = yes\n", {}, true, 70},
        {"[options]\nsound = yes\n", {"--no-sound"}, false, 70},
        {"[options]\nsound = no\n", {"--modern"}, false, 70},
        {"[options]\nvolume = 0\n", {"--sound"}, true, 0},
        {"[options]\nvolume = 10\n", {"--volume", "100"}, false, 100},
        {"", {"--volume=35"}, false, 35},
    };
    for (const auto& c : cases) {
        const Ajustes a = resolve(c.file, c.args);
        EXPECT_TRUE(a.erros.empty()) << c.file;
        EXPECT_EQ(a.opcoes.som, c.som) << c.file << " " << testing::PrintToString(c.args);
        EXPECT_EQ(a.opcoes.volume, c.volume) << c.file << " " << testing::PrintToString(c.args);
    }
    const std::string texto = escrever_ajustes(resolve("", {"--sound", "--volume", "5"}).opcoes);
    EXPECT_NE(texto.find("sound = yes\nvolume = 5\n"), std::string::npos) << texto;
}

TEST(SoundSettings, BadValuesAreRefused)
{
    // The volume runs from 0 to 100, so 101 and -1 fall just outside it. The two switches take no
    // value, whether joined by an equals sign or given as the next word.
    for (std::vector<const char*> args :
         {std::vector<const char*>{"--volume", "101"}, {"--volume", "-1"}, {"--volume", "loud"},
          {"--volume"}, {"--sound=yes"}, {"--no-sound=yes"}, {"--sound", "yes"}}) {
        const Pedido p = ler(args);
        EXPECT_EQ(p.acao, Pedido::ERRO) << testing::PrintToString(args);
    }
    // Bad values from the file are reported when the settings are resolved, one error for each,
    // whereas the command line is refused as soon as it is read.
    for (const char* file : {"[options]\nvolume = 101\n", "[options]\nsound = maybe\n"}) {
        const Ajustes a = resolver(ler_configuracao("test.cfg", file).definicoes);
        EXPECT_EQ(a.erros.size(), 1u) << file;
    }
}

} // namespace
