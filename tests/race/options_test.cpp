// The race's options on the command line and in the file: what each form
// sets, the pace a race takes, and the forms refused.
#include <gtest/gtest.h>

#include <vector>

#include "settings/ajustes.h"
#include "settings/linha_de_comando.h"
#include "settings/opcoes.h"

namespace {

// The tables below list only the options. The program's name goes in front as argument 0, so the
// parser gets a count and an array shaped like main's. The vector comes by value, so this insert
// leaves the caller's row as it was.
Pedido ler(std::vector<const char*> args)
{
    args.insert(args.begin(), "barcos");
    return ler_linha_de_comando(static_cast<int>(args.size()), args.data());
}

TEST(RaceOptions, SetTheRaceTheComputerAndThePace)
{
    // The rate and the race's pace are separate columns. With no options the rate is 0 and the
    // pace 200; --regatta alone makes both 200, and --fps 100 with it makes both 100, whichever of
    // the two comes first. A computer named without a level, as in "2", plays at 3, and 0 means a
    // person steers. Where an option is repeated or taken back, the last one counts.
    const struct {
        std::vector<const char*> args;
        bool regata;
        int fps, ritmo, c1, c2, curso;
        bool recordes;
    } casos[] = {
        {{}, false, 0, 200, 0, 0, 0, true},
        {{"--regatta"}, true, 200, 200, 0, 0, 0, true},
        {{"--regatta", "--fps", "100"}, true, 100, 100, 0, 0, 0, true},
        {{"--fps=50", "--regatta"}, true, 50, 50, 0, 0, 0, true},
        {{"--regatta", "--no-regatta"}, false, 0, 200, 0, 0, 0, true},
        {{"--computer", "2"}, false, 0, 200, 0, 3, 0, true},
        {{"--computer", "1:5"}, false, 0, 200, 5, 0, 0, true},
        {{"--computer", "2:auto"}, false, 0, 200, 0, 3, 0, true},
        {{"--computer=1:3", "--computer", "2:1"}, false, 0, 200, 3, 1, 0, true},
        {{"--computer", "1:1", "--computer", "1:3"}, false, 0, 200, 3, 0, 0, true},
        {{"--course", "999999", "--no-records"}, false, 0, 200, 0, 0, 999999, false},
        {{"--no-records", "--records"}, false, 0, 200, 0, 0, 0, true},
    };
    // A refused line stops the test with the parser's own message, since the options of a failed
    // reading would tell nothing.
    for (const auto& c : casos) {
        const Pedido p = ler(c.args);
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        EXPECT_EQ(p.opcoes.regata, c.regata);
        EXPECT_EQ(p.opcoes.fps, c.fps);
        EXPECT_EQ(p.opcoes.ritmo_da_regata, c.ritmo);
        EXPECT_EQ(p.opcoes.computador[0], c.c1);
        EXPECT_EQ(p.opcoes.computador[1], c.c2);
        EXPECT_EQ(p.opcoes.curso, c.curso);
        EXPECT_EQ(p.opcoes.recordes, c.recordes);
    }
    const Pedido s = ler({"--simulate", "--races", "7"});
    EXPECT_TRUE(s.simular);
    EXPECT_EQ(s.corridas, 7);
}

TEST(RaceOptions, RefuseBadForms)
{
    // The near misses matter most: "1:autos" must not pass for auto, 100001 races is just past the
    // range, and "--races 2" is refused here although --races is good beside --simulate.
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
             {"--computer", "0"}, {"--computer", "3"}, {"--computer", "1:0"}, {"--computer", "1:6"}, {"--computer", "1:autos"}, {"--computer", "1auto"},
             {"--computer", "1:"}, {"--computer", "12"}, {"--computer", ""}, {"--computer"},
             {"--races", "0"}, {"--races", "100001"}, {"--races", "x"}, {"--races", "2"},
             {"--course", "0"}, {"--course", "-1"}, {"--no-fps"}, {"--no-course"},
             {"--no-regatta=yes"}, {"--simulate", "--record", "x"}}) {
        const Pedido p = ler(args);
        EXPECT_EQ(p.acao, Pedido::ERRO) << args[0];
        EXPECT_TRUE(p.erro.starts_with("barcos: ")) << p.erro;
    }
}

TEST(RaceOptions, ReadFromTheFileAndPrintedBack)
{
    const Ajustes a = resolver({{"player1", "computer", "3", "f:1"},
                                {"player2", "computer", "no", "f:2"},
                                {"options", "regatta", "yes", "f:3"},
                                {"options", "course", "42", "f:4"},
                                {"options", "records", "no", "f:5"}});
    ASSERT_TRUE(a.erros.empty()) << a.erros.front();
    EXPECT_EQ(a.opcoes.computador[0], 3);
    EXPECT_EQ(a.opcoes.computador[1], 0);
    EXPECT_TRUE(a.opcoes.regata);
    EXPECT_EQ(a.opcoes.curso, 42);
    EXPECT_FALSE(a.opcoes.recordes);
    const std::string texto = escrever_ajustes(a.opcoes);
    // Matched as one block, so the order of the keys is held too. Only the computer was set for
    // player 1; the keys and the gamepad are printed from their defaults.
    EXPECT_NE(texto.find("[player1]\nup = UP\ndown = DOWN\nleft = LEFT\nright = RIGHT\ngamepad = 1\n"
                         "computer = 3\n"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("regatta = yes\ncourse = 42\nseries = 0\nghost = no\nrecords = no\n"), std::string::npos) << texto;
    // Each bad value gives exactly one error. "yes" is refused although "no" is a good value for
    // this key, and "automatic" is not cut down to auto.
    for (const char* bad : {"6", "yes", "-1", "2.5", "automatic"})
        EXPECT_EQ(resolver({{"player2", "computer", bad, "f:9"}}).erros.size(), 1u) << bad;
    // The adapting computer: from level 3, printed as auto, and a recording
    // names the level it starts at.
    const Ajustes au = resolver({{"player2", "computer", "AUTO", "f:1"}});
    ASSERT_TRUE(au.erros.empty()) << au.erros.front();
    EXPECT_EQ(au.opcoes.computador[1], 3);
    EXPECT_TRUE(au.opcoes.computador_auto[1]);
    EXPECT_FALSE(au.opcoes.computador_auto[0]);
    EXPECT_NE(escrever_ajustes(au.opcoes).find("computer = auto\n"), std::string::npos);
    // The same options that print auto above print the plain number here. Player 2's gamepad line
    // is in the text sought, so a level printed for player 1 could not match.
    EXPECT_NE(escrever_ajustes(com_niveis_ditos(au.opcoes)).find("gamepad = 2\ncomputer = 3\n"),
              std::string::npos);
}

} // namespace
