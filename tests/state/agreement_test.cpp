// The loops of the game's classes run the step in phases around their
// picture, asking each question as the rules come to it; the step on whole
// commands must reach the same state. The real menu, credits and play loop
// run headless on commands (a source that fills one per stretch, as a
// recording does), and the step runs on the same commands; after every
// stretch the running state, with the boats and the sea as the objects show
// them, is the step's, under each setting that changes a rule.
#include <allegro.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Principal.h"
#include "common/contexto_de_teste.h"
#include "common/headless.h"
#include "loop/perguntas.h"
#include "platform/espera.h"
#include "platform/imagens.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "state/diferenca.h"
#include "state/passo.h"
#include "state/zonas.h"
#include "state/roteiro.h"

// Failures name the rules, not their bytes.
void PrintTo(const Regras& r, std::ostream* os)
{
    *os << "centred " << r.giro_centrado << ", pointer on move " << r.ponteiro_ao_mover
        << ", escape once " << r.esc_uma_vez;
}

namespace {

class Agreement : public testing::TestWithParam<Regras> {};

TEST_P(Agreement, TheClassesAndTheStepHoldTheSameStateAfterEveryStretch)
{
    const Regras regras = GetParam();
    start_headless(8);
    screen = create_bitmap(1, 1);
    Opcoes o;
    o.giro_centrado = regras.giro_centrado;
    o.ponteiro_ao_mover = regras.ponteiro_ao_mover;
    o.esc_uma_vez = regras.esc_uma_vez;
    const ContextoDeTeste teste(o, {.sem_esperas = true, .imagens_em_branco = true});

    // Runs end where the program is left: as many as give 20,000 stretches.
    std::size_t total = 0;
    std::size_t por_laco[3] = {};
    for (unsigned semente = 1; total < 20000 && semente < 500; ++semente) {
        SCOPED_TRACE(semente);
        Roteiro roteiro(semente, 3000);
        jogar_sem_tela(roteiro, [&] { roteiro.terminar(); });

        total += roteiro.comandos.size();
        for (const Estado& d : roteiro.depois)
            ++por_laco[static_cast<int>(d.laco)];
        Estado e = estado_inicial(regras);
        ASSERT_EQ(roteiro.depois.size(), roteiro.comandos.size());
        for (std::size_t i = 0; i < roteiro.comandos.size(); ++i) {
            ASSERT_NE(e.tela, Tela::FIM) << "the step ended before stretch " << i + 1;
            passo(e, roteiro.comandos[i]);
            ASSERT_EQ(primeira_diferenca(e, roteiro.depois[i]), "")
                << "after stretch " << i + 1;
        }
        EXPECT_EQ(e.tela, Tela::FIM);
    }

    EXPECT_GE(total, 20000u);
    // Every screen had its share.
    for (const std::size_t n : por_laco)
        EXPECT_GE(n, 1000u);
    destroy_bitmap(screen);
    screen = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Rules, Agreement,
                         testing::Values(Regras{}, Regras{true, false, false},
                                         Regras{false, true, false}, Regras{false, false, true},
                                         Regras{true, true, true}),
                         [](const testing::TestParamInfo<Regras>& i) {
                             const Regras& r = i.param;
                             std::string n;
                             if (r.giro_centrado)
                                 n += "_centred_turn";
                             if (r.ponteiro_ao_mover)
                                 n += "_pointer_on_move";
                             if (r.esc_uma_vez)
                                 n += "_esc_once";
                             return n.empty() ? std::string("as_specified") : n.substr(1);
                         });

} // namespace
