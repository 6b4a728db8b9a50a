// A replay's wait for Escape to be let go runs no pass: it must still give
// way to the live Escape, the close button and the signals, even when the
// file holds Escape down for a minute's worth of answers.
#include <allegro.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include "common/contexto_de_teste.h"
#include "common/headless.h"
#include "loop/passadas.h"
#include "input/saida.h"
#include "platform/sinais.h"
#include "loop/perguntas.h"
#include "sessions/reprodutor.h"
#include "sessions/escritor.h"
#include "sessions/leitor.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"

namespace {

// The play loop's end after Escape with one Escape per screen: the step
// waits for it to be let go, reading the source on.
void esperar_esc_solto()
{
    Estado e = estado_inicial(regras_de(opcoes()));
    e.tela = Tela::JOGO;
    e.esperando_esc = true;
    Passadas(Laco::JOGO).encerrar(e);
}

// A play pass that ends on Escape, then a minute of the wait for it to be
// let go, a stretch every 2 ms, Escape held all along.
std::FILE* long_escape()
{
    Comando held;
    held.definir(Acao::ESC, true);
    char name[] = "/tmp/barcos-long-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return nullptr;
    {
        Escritor e(fdopen(fd, "wb"), name, BARCOS_VERSION, "[options]\nescape_once = yes\n");
        for (int i = 0; i < 30000; ++i)
            e.passada(held, 1);
        e.terminar(1);
    }
    std::FILE* f = std::fopen(name, "rb");
    std::remove(name);
    return f;
}

TEST(ReplayWait, TheEscapeWaitOfAReplayGivesWayToTheLivePlayer)
{
    start_headless();
    Opcoes o;
    o.esc_uma_vez = true;
    const ContextoDeTeste teste(o);
    instalar_sinais(pedir_saida);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"live Escape", [] { key[KEY_ESC] = 1; }},
        {"the close button", [] { pedir_saida(); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
    };
    for (const auto& [what, act] : cases) {
        std::FILE* f = long_escape();
        ASSERT_NE(f, nullptr);
        Leitor leitor(f, "long.rec");
        ASSERT_EQ(leitor.cabecalho(), Leitor::PASSADA) << leitor.erro();
        Reprodutor r(leitor, true);
        usar_fonte(&r);
        comecar_passada(Laco::JOGO);
        ASSERT_TRUE(acao(Acao::ESC));
        act();
        // Without the live look this runs for a minute.
        esperar_esc_solto();
        EXPECT_EQ(r.andamento(), Reprodutor::PARADO) << what;
        usar_fonte(nullptr); // before the replay goes
        key[KEY_ESC] = 0;
        esquecer_saida();
        std::fclose(f);
    }
}

} // namespace
