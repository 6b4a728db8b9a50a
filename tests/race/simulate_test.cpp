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
    const Saida s = rodar("--regatta --computer 1:2 --computer 2:2 --simulate --course 41 --races 3");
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

// Under either turn rule (one test each, so that they run side by side).
struct Levels : testing::TestWithParam<const char*> {};

TEST_P(Levels, EachBeatsTheOneBelowBothWaysRound)
{
    // Under either turn rule (the centred turns change every way round the
    // other boat), from either side: each level wins more races than the
    // level below it, and level 5 all but one of 20 against level 1.
    auto vence = [](int forte, int fraco, const std::string& giro, int corridas) {
        int vitorias_forte = 0, vitorias_fraco = 0;
        for (int lado = 1; lado <= 2; ++lado) {
            const int n1 = lado == 1 ? forte : fraco, n2 = lado == 1 ? fraco : forte;
            const Saida s = rodar("--regatta --computer 1:" + std::to_string(n1) + " --computer 2:" +
                                  std::to_string(n2) + " --simulate --races " +
                                  std::to_string(corridas) + giro);
            EXPECT_EQ(s.linhas.size(), std::size_t(corridas + 1)) << giro;
            if (s.linhas.size() != std::size_t(corridas + 1))
                return std::pair{0, 0};
            vitorias_forte += vitorias(s.linhas.back(), lado);
            vitorias_fraco += vitorias(s.linhas.back(), 3 - lado);
        }
        return std::pair{vitorias_forte, vitorias_fraco};
    };
    const std::string giro = GetParam();
    for (int n = 1; n < 5; ++n) {
        const auto [forte, fraco] = vence(n + 1, n, giro, 10);
        EXPECT_GT(forte, fraco) << "level " << n + 1 << " against " << n << giro;
    }
    const auto [cinco, um] = vence(5, 1, giro, 10);
    EXPECT_GE(cinco, 19) << giro;
}

INSTANTIATE_TEST_SUITE_P(Simulate, Levels, testing::Values("", " --centred-turns"));

TEST(Simulate, ASeriesPrintsItsLineAfterItsLastRace)
{
    const Saida s = rodar("--regatta --computer 1:5 --computer 2:1 --simulate --series 3 --races 4");
    ASSERT_EQ(s.status, 0);
    ASSERT_EQ(s.linhas.size(), 6u);
    EXPECT_EQ(s.linhas[3], "series: 3 races, player 1 3 wins, player 2 0 wins, player 1 wins the series");
    EXPECT_TRUE(s.linhas[4].starts_with("regatta: course 4, ")) << s.linhas[4];
    EXPECT_TRUE(s.linhas[5].starts_with("regatta: 4 races, ")) << s.linhas[5];
}

TEST(Simulate, AloneTheComputerSailsTheCourseForPoints)
{
    const Saida s = rodar("--regatta --ghost --computer 1:5 --simulate --course 7 --races 2");
    ASSERT_EQ(s.status, 0);
    ASSERT_EQ(s.linhas.size(), 3u);
    int portas = 0, pontos = 0;
    for (int i = 0; i < 2; ++i) {
        int curso = 0, g = 0, p = 0, t = 0, d = 0;
        ASSERT_EQ(std::sscanf(s.linhas[i].c_str(), "ghost: course %d, %d gates, %d points, %d.%d s", &curso,
                              &g, &p, &t, &d),
                  5)
            << s.linhas[i];
        EXPECT_EQ(curso, 7 + i);
        // Alone on the course level 5 misses little, and each gate scores.
        EXPECT_GE(g, 10);
        EXPECT_GT(p, 0);
        EXPECT_LE(p, 100 * g);
        portas += g;
        pontos += p;
    }
    EXPECT_EQ(s.linhas[2], "ghost: 2 runs, " + std::to_string(portas) + " gates, " + std::to_string(pontos) +
                               " points");
}

TEST(Simulate, TheAdaptingComputerComesDownAgainstAWeakPlayer)
{
    // From level 3 against level 1: it wins by 3 gates or more, so the
    // races after are sailed at 2, then 1, and it says so.
    const Saida s = rodar("--regatta --computer 1:auto --computer 2:1 --simulate --course 3 --races 5");
    ASSERT_EQ(s.status, 0);
    std::vector<std::string> avisos;
    for (const std::string& l : s.linhas)
        if (l.starts_with("barcos: "))
            avisos.push_back(l);
    // (Down at level 1 the two are even, and it may go up and down again.)
    ASSERT_GE(avisos.size(), 2u);
    EXPECT_EQ(avisos[0], "barcos: the computer at player 1's keys now sails at level 2");
    EXPECT_EQ(avisos[1], "barcos: the computer at player 1's keys now sails at level 1");
}

TEST(Simulate, RefusesWhatItCannotRun)
{
    for (const char* args : {"--simulate --computer 1 --computer 2", "--regatta --simulate --computer 1",
                             "--regatta --races 2", "--regatta --computer 3", "--regatta --computer 1:6",
                             "--regatta --computer", "--course 0", "--course 1000000",
                             "--regatta --computer 1 --computer 2 --simulate --races 0",
                             "--regatta --series 4", "--series 3", "--regatta --series=x",
                             // A run alone: of a race, of player 1, one course at a time.
                             "--ghost --computer 1 --simulate", "--regatta --ghost --simulate",
                             "--regatta --ghost --computer 2 --simulate",
                             "--regatta --ghost --computer 1 --series 3 --simulate",
                             "--regatta --ghost --host"}) {
        const Saida s = rodar(args);
        EXPECT_EQ(s.status, 2) << args;
        ASSERT_FALSE(s.linhas.empty()) << args;
        EXPECT_TRUE(s.linhas[0].starts_with("barcos: ")) << args << ": " << s.linhas[0];
    }
}

} // namespace
