// A run alone (--ghost): player 2's boat out of the race, the precision
// points, the ghost's text (a table of bad files), its file, and the ghost
// stepped from its commands sailing exactly the run it was kept from, pauses
// and all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "race_rules/fantasma.h"
#include "race_screen/arquivo_do_fantasma.h"
#include "race_screen/fonte_do_computador.h"
#include "robust/temp_dir.h"
#include "state/corrida_do_fantasma.h"
#include "state/passo_da_regata.h"

namespace {

struct Sailed {
    Fantasma fantasma;
    std::vector<Barco> caminho; // player 1's boat after each of the race's own passes
};

// A run alone sailed by the computer at `nivel`, P pressed now and then for
// a pause of 200 passes, each pass's held directions noted as the game
// notes them.
Sailed sail(int curso, bool centrado, int nivel)
{
    Regata r;
    r.sozinho = true;
    Barco b[2];
    Mar m;
    largada(r, curso, b, m);
    Sailed run{{curso, centrado, 0, 0, {}}, {}};
    for (int n = 0; !r.terminada && n < 100000; ++n) {
        const Parte p = parte_de(pilotar(vista_de(1, b, m, &r, centrado), nivel));
        const bool pausa = n % 3000 == 1000 || n % 3000 == 1200;
        std::uint8_t lance = 0;
        const bool passou = passo_do_jogo_da_regata(r, b, m, centrado, pausa, false, 0, [&](int j, int d) {
            const bool preso = j == 0 && p.direcao[d];
            if (preso)
                lance = static_cast<std::uint8_t>(lance | 1 << d);
            return preso;
        });
        if (passou) {
            run.fantasma.lances.push_back(lance);
            run.caminho.push_back(b[0]);
        }
    }
    EXPECT_TRUE(r.terminada);
    run.fantasma.portas = r.portas_tomadas[0];
    run.fantasma.pontos = pontos_de_precisao(r, 0);
    return run;
}

TEST(Ghost, SailsTheRunItWasKeptFromPassByPass)
{
    for (const bool centrado : {false, true}) {
        const Sailed run = sail(7, centrado, 4);
        ASSERT_GT(run.fantasma.portas, 0);
        CorridaDoFantasma g(run.fantasma);
        for (std::size_t i = 0; i < run.caminho.size(); ++i) {
            g.passo();
            ASSERT_EQ(g.barcos[0], run.caminho[i]) << "pass " << i << (centrado ? " centred" : "");
        }
        EXPECT_TRUE(g.regata.terminada);
        EXPECT_TRUE(conferir(run.fantasma));
        // Through its text, the same ghost.
        Fantasma lido;
        int versao = 0;
        ASSERT_EQ(ler_fantasma(escrever_fantasma(run.fantasma), lido, versao), LeituraDoFantasma::CERTO);
        EXPECT_EQ(lido, run.fantasma);
        // A score its commands do not sail to, or commands cut short, are not its.
        Fantasma outro = run.fantasma;
        ++outro.pontos;
        EXPECT_FALSE(conferir(outro));
        outro = run.fantasma;
        outro.lances.resize(outro.lances.size() / 2);
        EXPECT_FALSE(conferir(outro));
        outro = run.fantasma;
        outro.lances.push_back(0);
        EXPECT_FALSE(conferir(outro));
    }
}

TEST(Ghost, AlonePlayerTwosBoatNeitherBarsNorMovesNorTakes)
{
    Regata r;
    r.sozinho = true;
    Barco b[2];
    Mar m;
    largada(r, 7, b, m);
    // Alone in the middle; player 2's boat stands where it would start.
    EXPECT_EQ(b[0].x, 400 - b[0].l / 2);
    const Barco dois = b[1];
    r.contagem = 0;
    for (int n = 0; n < 200; ++n)
        passo_da_regata(r, b, m, false, [](int, int d) { return d == 2; }); // both hold right
    EXPECT_EQ(b[1], dois);
    // Player 1 sailed on through where player 2's boat stands.
    EXPECT_GT(b[0].x, dois.x + dois.l);
    EXPECT_FALSE(b[0].colisaodireita || b[0].colisaoesquerda);
    EXPECT_EQ(r.portas_tomadas[1], 0);
}

TEST(Ghost, PrecisionIsHowNearTheMiddleOfTheRoomLeft)
{
    // An opening of 105 columns, 200 to 304, its middle 252; an upright boat
    // 65 wide has 40 columns of room, 20 each side.
    const Porta p{0, 252, 105};
    const struct {
        int x, l, pontos;
    } casos[] = {
        {252 - 32, 65, 100}, // its middle on the opening's
        {252 - 32 - 10, 65, 50},
        {252 - 32 + 10, 65, 50},
        {252 - 32 - 20, 65, 0}, // at the edge of the room
        {252 - 32 + 20, 65, 0},
        {252 - 32 - 40, 65, 0}, // past it (a buoy pushed it)
        {170, 177, 0},          // lying: wider than the opening
    };
    for (const auto& c : casos)
        EXPECT_EQ(precisao_na_porta(p, {c.x, 300, c.l, 50}), c.pontos) << c.x << " " << c.l;
}

TEST(GhostText, RefusesWhatIsNotAGoodGhost)
{
    const std::string bom = "barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n0 2\n5 1\n";
    Fantasma f;
    int versao = 0;
    ASSERT_EQ(ler_fantasma(bom, f, versao), LeituraDoFantasma::CERTO);
    EXPECT_EQ(f, (Fantasma{7, false, 0, 0, {0, 0, 5}}));
    EXPECT_EQ(escrever_fantasma(f), bom);
    const struct {
        std::string texto;
        LeituraDoFantasma l;
    } casos[] = {
        {"", LeituraDoFantasma::ALHEIO},
        {"barcos records 3\n", LeituraDoFantasma::ALHEIO},
        {"BARCOSRP", LeituraDoFantasma::ALHEIO},
        {"barcos ghost 0\ncourse 7\n", LeituraDoFantasma::OUTRA_VERSAO},
        {"barcos ghost 2\n", LeituraDoFantasma::OUTRA_VERSAO},
        {"barcos ghost x\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 0\nturns edge\nscore 0 0\npasses 0\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 1000000\nturns edge\nscore 0 0\npasses 0\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns sideways\nscore 0 0\npasses 0\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 13 0\npasses 0\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 1 1201\npasses 0\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 1\npasses 0\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 9999999\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\nturns edge\ncourse 7\nscore 0 0\npasses 0\n", LeituraDoFantasma::DANIFICADO},
        // The runs: directions 0 to 15, each run at least one pass, as many as said.
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n16 3\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n1 0\n1 3\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n1 2\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n1 4\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n1 3 \n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n1  3\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n-1 3\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\ncourse 7\nturns edge\nscore 0 0\npasses 3\n1 3\n\n", LeituraDoFantasma::DANIFICADO},
        {"barcos ghost 1\r\ncourse 7\r\n", LeituraDoFantasma::DANIFICADO},
        {std::string("barcos ghost 1\ncourse 7\0\n", 26), LeituraDoFantasma::DANIFICADO},
    };
    for (const auto& c : casos) {
        Fantasma antes{3, true, 1, 1, {1}};
        Fantasma g = antes;
        EXPECT_EQ(ler_fantasma(c.texto, g, versao), c.l) << c.texto;
        EXPECT_EQ(g, antes) << c.texto;
    }
    ler_fantasma("barcos ghost 0\n", f, versao);
    EXPECT_EQ(versao, 0);
}

TEST(GhostFile, KeptBesideTheRecordsAndSailedOnlyAsItWasSailed)
{
    EXPECT_EQ(caminho_do_fantasma("/x/state", "/home/a", 7), "/x/state/barcos/ghosts/course-7.ghost");
    EXPECT_EQ(caminho_do_fantasma("rel", "/home/a", 7), "/home/a/.local/state/barcos/ghosts/course-7.ghost");
    EXPECT_EQ(caminho_do_fantasma(nullptr, nullptr, 7), std::nullopt);

    TempDir d;
    const std::string caminho = (d.path() / "barcos/ghosts/course-7.ghost").string();
    std::string aviso;
    // None yet: nothing to say.
    EXPECT_EQ(carregar_fantasma(caminho, 7, false, aviso), std::nullopt);
    EXPECT_EQ(aviso, "");
    const Sailed run = sail(7, false, 3);
    ASSERT_TRUE(guardar_fantasma(caminho, run.fantasma, aviso)) << aviso;
    const auto lido = carregar_fantasma(caminho, 7, false, aviso);
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, run.fantasma);
    EXPECT_EQ(aviso, "");
    // Each refusal says why, and that the course's best stays.
    const auto recusa = [&](int curso, bool centrado, const std::string& porque) {
        std::string a;
        EXPECT_EQ(carregar_fantasma(caminho, curso, centrado, a), std::nullopt) << porque;
        EXPECT_NE(a.find(porque), std::string::npos) << a;
        EXPECT_NE(a.find("the course's best is kept"), std::string::npos) << a;
    };
    recusa(8, false, "is of course 7, not 8");
    recusa(7, true, "was sailed without centred turns, this run with them");
    const auto escrever = [&](const std::string& t) { std::ofstream(caminho, std::ios::binary) << t; };
    std::string texto = escrever_fantasma(run.fantasma);
    escrever("barcos ghost 0\n" + texto.substr(texto.find('\n') + 1));
    recusa(7, false, "is of version 0 of the ghosts");
    Fantasma outro = run.fantasma;
    outro.pontos = outro.pontos > 0 ? outro.pontos - 1 : 1;
    escrever(escrever_fantasma(outro));
    recusa(7, false, "does not sail to its own score");
    escrever(texto.substr(0, texto.size() / 2));
    recusa(7, false, "is damaged");
    escrever("[options]\n");
    recusa(7, false, "is not a ghost of this game");
    // A folder it cannot write in.
    if (geteuid() != 0) {
        std::filesystem::create_directories(d.path() / "ro");
        chmod((d.path() / "ro").c_str(), 0500);
        EXPECT_FALSE(guardar_fantasma((d.path() / "ro/g/course-7.ghost").string(), run.fantasma, aviso));
        EXPECT_NE(aviso.find("cannot keep the ghost"), std::string::npos) << aviso;
    }
    EXPECT_FALSE(guardar_fantasma("/dev/null/g/course-7.ghost", run.fantasma, aviso));
    EXPECT_NE(aviso.find("cannot keep the ghost"), std::string::npos) << aviso;
}

} // namespace
