// A recording holds commands, not the questions the game asked: the real
// program run headless on the same script records the same bytes whether
// the game asks each question once or asks every question again, in
// another order, around each of its own; and the file verifies.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Principal.h"
#include "common/contexto_de_teste.h"
#include "common/headless.h"
#include "loop/perguntas.h"
#include "platform/espera.h"
#include "platform/imagens.h"
#include "sessions/escritor.h"
#include "sessions/gravador.h"
#include "sessions/verificacao.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "state/roteiro.h"

namespace {

// Between the game and the recorder: before every answer, every other
// question, pointer first and the actions backwards, once or more.
class Curiosa : public Fonte {
public:
    explicit Curiosa(Fonte& f) : fonte(f) {}
    void passada(Laco l) override { fonte.passada(l); }
    void trecho(Laco l) override { fonte.trecho(l); }
    bool acao(Acao a) override { return perguntar(), fonte.acao(a); }
    int ponteiro_x() override { return perguntar(), fonte.ponteiro_x(); }
    int ponteiro_y() override { return perguntar(), fonte.ponteiro_y(); }
    bool botao() override { return perguntar(), fonte.botao(); }
    bool saida() override { return perguntar(), fonte.saida(); }

private:
    void perguntar()
    {
        for (unsigned vez = 0; vez <= ++n % 3; ++vez) {
            fonte.ponteiro_y();
            fonte.ponteiro_x();
            fonte.saida();
            fonte.botao();
            for (int i = total_de_acoes - 1; i >= 0; --i)
                fonte.acao(static_cast<Acao>(i));
        }
    }
    Fonte& fonte;
    unsigned n = 0;
};

std::string gravar(unsigned semente, bool curiosa, const std::string& caminho)
{
    Roteiro roteiro(semente, 4000);
    {
        Escritor escritor(std::fopen(caminho.c_str(), "wb"), caminho, BARCOS_VERSION, "");
        Gravador gravador(escritor, roteiro);
        Curiosa c(gravador);
        jogar_sem_tela(curiosa ? static_cast<Fonte&>(c) : gravador, [&] { gravador.terminar(); });
        EXPECT_FALSE(escritor.falhou()) << escritor.erro();
    }
    std::FILE* f = std::fopen(caminho.c_str(), "rb");
    std::string bytes;
    for (int ch; (ch = std::fgetc(f)) != EOF;)
        bytes += static_cast<char>(ch);
    std::fclose(f);
    return bytes;
}

TEST(Recording, TheSameBytesWhateverQuestionsThePassesAsk)
{
    start_headless(8);
    screen = create_bitmap(1, 1);
    const ContextoDeTeste teste({}, {.sem_esperas = true, .imagens_em_branco = true});

    const std::string a = testing::TempDir() + "plain.rec";
    const std::string b = testing::TempDir() + "curious.rec";
    // The first script that plays a while before it leaves.
    unsigned semente = 1;
    std::string simples;
    while ((simples = gravar(semente, false, a)).size() < 600 && semente < 100)
        ++semente;
    ASSERT_GE(simples.size(), 600u);
    const std::string curiosa = gravar(semente, true, b);
    EXPECT_TRUE(simples == curiosa) << "the recordings differ";
    testing::internal::CaptureStdout();
    EXPECT_EQ(verificar_sessao(b), 0);
    testing::internal::GetCapturedStdout();
    std::remove(a.c_str());
    std::remove(b.c_str());

    destroy_bitmap(screen);
    screen = nullptr;
}

} // namespace
