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

} // namespace
