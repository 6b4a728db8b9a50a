// The real program's --simulate: the result lines, the same course twice
// the same race, level 3 over level 1 both ways round, and the refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Saida {
    int status = -1;
    std::vector<std::string> linhas;
};

// The program with these arguments, no display, no configuration file;
// stdout and stderr together, a line each.
Saida rodar(const std::string& args)
{
    const std::string comando = "env -u DISPLAY " BARCOS_PROGRAM " --no-config " + args + " 2>&1";
    Saida s;
    std::FILE* p = popen(comando.c_str(), "r");
    if (!p)
        return s;
    std::string texto;
    char bloco[4096];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, p)) > 0;)
        texto.append(bloco, n);
    const int status = pclose(p);
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);)
        s.linhas.push_back(l);
    return s;
}

int vitorias(const std::string& linha, int jogador)
{
    const std::string marca = "player " + std::to_string(jogador) + " ";
    const std::size_t i = linha.find(marca, linha.find("races, "));
    return std::stoi(linha.substr(i + marca.size()));
}

TEST(Simulate, PrintsOneLinePerRaceThenTheTotals)
{
    const Saida s = rodar("--regatta --computer 1:2 --computer 2 --simulate --course 41 --races 3");
    ASSERT_EQ(s.status, 0);
    ASSERT_EQ(s.linhas.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s.linhas[i].starts_with("regatta: course " + std::to_string(41 + i) + ", player 1 "))
            << s.linhas[i];
    EXPECT_TRUE(s.linhas[3].starts_with("regatta: 3 races, player 1 ")) << s.linhas[3];
    // One race alone, and the same course again: the same line.
    const Saida um = rodar("--regatta --computer 1:2 --computer 2:2 --simulate --course 42");
    ASSERT_EQ(um.linhas.size(), 1u);
    EXPECT_EQ(um.linhas[0], s.linhas[1]);
    EXPECT_EQ(rodar("--regatta --computer 1:2 --computer 2:2 --simulate --course 42").linhas,
              um.linhas);
}

TEST(Simulate, LevelThreeBeatsLevelOneBothWaysRound)
{
    // Under either turn rule: the centred turns change every way round the
    // other boat.
    for (const std::string giro : {"", " --centred-turns"}) {
        const Saida a = rodar("--regatta --computer 1:3 --computer 2:1 --simulate --races 10" + giro);
        const Saida b = rodar("--regatta --computer 1:1 --computer 2:3 --simulate --races 10" + giro);
        ASSERT_EQ(a.linhas.size(), 11u) << giro;
        ASSERT_EQ(b.linhas.size(), 11u) << giro;
        EXPECT_GE(vitorias(a.linhas.back(), 1), 8) << giro << a.linhas.back();
        EXPECT_GE(vitorias(b.linhas.back(), 2), 8) << giro << b.linhas.back();
    }
}

TEST(Simulate, RefusesWhatItCannotRun)
{
    for (const char* args : {"--simulate --computer 1 --computer 2", "--regatta --simulate --computer 1",
                             "--regatta --races 2", "--regatta --computer 3", "--regatta --computer 1:4",
                             "--regatta --computer", "--course 0", "--course 1000000",
                             "--regatta --computer 1 --computer 2 --simulate --races 0"}) {
        const Saida s = rodar(args);
        EXPECT_EQ(s.status, 2) << args;
        ASSERT_FALSE(s.linhas.empty()) << args;
        EXPECT_TRUE(s.linhas[0].starts_with("barcos: ")) << args << ": " << s.linhas[0];
    }
}

} // namespace
