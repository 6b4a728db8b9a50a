// A verify names the pass of the first summary that differs: a recorded
// session with one command changed in the middle of a game differs at the
// first 60th pass after the change, not at the end of the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "loop/status.h"
#include "sessions/escritor.h"
#include "sessions/leitor.h"
#include "sessions/regras_no_resumo.h"
#include "settings/ajustes.h"
#include "state/resumo.h"
#include "sessions/verificacao.h"
#include "state/passo.h"

namespace {

struct Sessao {
    std::string ajustes;
    std::vector<Comando> comandos;
    std::vector<std::uint64_t> resumos; // the stored low halves where there are some
    std::uint64_t final = 0;
};

Sessao ler(const std::string& caminho)
{
    Sessao s;
    std::FILE* f = std::fopen(caminho.c_str(), "rb");
    Leitor l(f, caminho);
    EXPECT_EQ(l.cabecalho(), Leitor::PASSADA) << l.erro();
    s.ajustes = l.ajustes();
    while (true) {
        Comando c;
        bool tem = false;
        std::uint32_t m = 0;
        const Leitor::Resultado r = l.proxima(c, tem, m);
        if (r != Leitor::PASSADA) {
            EXPECT_EQ(r, Leitor::FIM) << l.erro();
            break;
        }
        s.comandos.push_back(c);
        s.resumos.push_back(tem ? m : 0);
    }
    s.final = l.resumo_final();
    std::fclose(f);
    return s;
}

void escrever(const Sessao& s, const std::string& caminho)
{
    Escritor e(std::fopen(caminho.c_str(), "wb"), caminho, "1", s.ajustes);
    for (std::size_t i = 0; i < s.comandos.size(); ++i)
        e.passada(s.comandos[i], s.resumos[i]);
    e.terminar(s.final);
    ASSERT_FALSE(e.falhou()) << e.erro();
}

TEST(Verify, TheFirstDifferingSummaryNamesItsPass)
{
    Sessao s = ler(REPLAYS_DIR "/steering_and_blocking.rec");
    // A pass of the play loop well inside the file, where player 1's boat is
    // free to go down and its command does not hold down already.
    Estado e = estado_inicial({});
    std::size_t k = 0;
    for (std::size_t i = 0; i < s.comandos.size() && !k; ++i) {
        const Barco& b = e.barcos[0];
        const Parte& p = s.comandos[i].jogador[0];
        if (i > 300 && e.tela == Tela::JOGO && !e.esperando_esc && !s.comandos[i].esc &&
            !s.comandos[i].saida && b.y + b.h <= 580 && !b.colisaobaixo && !p.direcao[0] &&
            !p.direcao[1] && i % 60 != 59)
            k = i;
        passo(e, s.comandos[i]);
    }
    ASSERT_NE(k, 0u);
    ASSERT_LT(k + 120, s.comandos.size());
    s.comandos[k].jogador[0].direcao[1] = true; // player 1 goes down one pixel

    const std::string caminho = testing::TempDir() + "changed.rec";
    escrever(s, caminho);
    testing::internal::CaptureStderr();
    const int status = verificar_sessao(caminho);
    const std::string erro = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, status_difere);
    // Pass k + 1 (counted from 1) changed: the 60th at or after it.
    const std::size_t marco = (k + 1 + 59) / 60 * 60;
    EXPECT_NE(erro.find(": pass " + std::to_string(marco) + " (the play loop) differs: the state "
                        "after it is not the recorded one"),
              std::string::npos)
        << erro << " (changed pass " << k + 1 << ")";
    std::remove(caminho.c_str());
}

// A race's recording holds its pace and who plays in its summaries: a
// header edited by hand (its checksum made again, as the writer does) no
// longer verifies, and the verify names the setting.
TEST(Verify, ARaceWhosePaceOrPlayersWereEditedFailsNamingThem)
{
    Opcoes o;
    o.regata = true;
    o.curso = 7;
    o.fps = 200;
    o.ritmo_da_regata = 200;
    o.computador[1] = 3;
    // Enter starts the race; the race runs a while; Escape, held, leaves it
    // and then the program.
    Sessao s;
    Estado e = estado_inicial({o.giro_centrado, o.ponteiro_ao_mover, o.esc_uma_vez, o.regata, o.curso});
    std::uint64_t resumo = resumo_inicial;
    for (int i = 0; i < 3000 && e.tela != Tela::FIM; ++i) {
        Comando c;
        c.enter = i == 0;
        c.esc = i > 900;
        c.jogador[0].direcao[0] = i > 700 && i < 800;
        passo(e, c);
        resumo = resumo_do_estado(resumo, e);
        s.comandos.push_back(c);
        s.resumos.push_back(resumo);
    }
    ASSERT_EQ(e.tela, Tela::FIM);
    s.final = resumo;
    const std::uint64_t mixed = mistura(o);

    const struct {
        const char* what;
        void (*edit)(Opcoes&);
        const char* named; // empty: verifies
    } cases[] = {
        {"as recorded", [](Opcoes&) {}, ""},
        {"a faster pace", [](Opcoes& x) { x.fps = 1000; }, "the race was played at 200 passes a second, the file's settings say 1000"},
        {"no pace", [](Opcoes& x) { x.fps = 0; }, ""},
        {"a person for the computer", [](Opcoes& x) { x.computador[1] = 0; }, "player 2 was the computer at level 3, the file's settings say a person"},
        {"the players swapped", [](Opcoes& x) { x.computador[0] = 3; x.computador[1] = 0; },
         "player 1 was a person, the file's settings say the computer at level 3; player 2 was the computer at level 3"},
    };
    for (const auto& c : cases) {
        Opcoes edited = o;
        c.edit(edited);
        Sessao t = s;
        t.ajustes = escrever_ajustes(edited);
        const std::string caminho = testing::TempDir() + "race.rec";
        {
            Escritor w(std::fopen(caminho.c_str(), "wb"), caminho, "1", t.ajustes);
            w.misturar(mixed);
            for (std::size_t i = 0; i < t.comandos.size(); ++i)
                w.passada(t.comandos[i], t.resumos[i]);
            w.terminar(t.final);
            ASSERT_FALSE(w.falhou()) << w.erro();
        }
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status = verificar_sessao(caminho);
        testing::internal::GetCapturedStdout();
        const std::string erro = testing::internal::GetCapturedStderr();
        if (std::string(c.what) == "as recorded") {
            EXPECT_EQ(status, 0) << erro;
        } else if (std::string(c.what) == "no pace") {
            // Without --fps a race counts 200 passes a second: the same race.
            EXPECT_EQ(status, 0) << erro;
        } else {
            EXPECT_EQ(status, status_difere) << c.what;
            EXPECT_NE(erro.find(std::string("the file's settings were changed: ") + c.named), std::string::npos)
                << c.what << ": " << erro;
        }
        std::remove(caminho.c_str());
    }
}

} // namespace
