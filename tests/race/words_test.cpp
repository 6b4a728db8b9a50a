// The race's words in both languages fit their places on the screen: the
// heads-up's three columns (players at 130 and 670, the middle at 400) and
// the result panel (inner columns 134 to 665, its two columns at 275 and 525).
#include <gtest/gtest.h>

#include "platform/texto.h"
#include "race_rules/palavras.h"

namespace {

TEST(RaceWords, FitTheirPlacesInBothLanguages)
{
    for (const PalavrasDaRegata* p : {&palavras_pt, &palavras_en}) {
        SCOPED_TRACE(p->tempo);
        const int meio = largura_do_texto(p->faltam, 2);
        for (const char* j : {p->jogador[0], p->jogador[1], p->cpu, p->voce}) {
            // Clear of the window's edge and of the middle column.
            EXPECT_LE(largura_do_texto(j, 2), 2 * 130);
            EXPECT_LT(130 + largura_do_texto(j, 2) / 2, 400 - meio / 2);
            // The panel's two columns, 250 apart.
            EXPECT_LE(largura_do_texto(j, 2), 240);
        }
        for (const char* w : {p->tempo, p->curso})
            EXPECT_LE(largura_do_texto(w, 2), 240);
        for (const char* w : {p->vence[0], p->vence[1], p->empate, p->vence_cpu, p->vence_voce})
            EXPECT_LE(largura_do_texto(w, 3), 665 - 134);
        EXPECT_LE(largura_do_texto(p->recorde, 2), 665 - 134);
        EXPECT_LE(largura_do_texto(p->teclas, 2), 665 - 134);
        for (const char* w : p->teclas_na_rede)
            EXPECT_LE(largura_do_texto(w, 2), 665 - 134) << w;
        EXPECT_LE(largura_do_texto(p->largada, 8), 800);
        EXPECT_LE(largura_do_texto(p->dica, 2), 780);
        for (const char* w : {p->pausa, p->pergunta})
            EXPECT_LE(largura_do_texto(w, 3), 780) << w;
        for (const char* w : {p->serie_vence[0], p->serie_vence[1], p->serie_vence[2],
                              p->serie_vence_cpu, p->serie_vence_voce})
            EXPECT_LE(largura_do_texto(w, 2), 665 - 134) << w;
        // Alone: the run's words in the panel's two columns, its titles across it.
        for (const char* w : {p->portas, p->pontos})
            EXPECT_LE(largura_do_texto(w, 2), 240) << w;
        for (const char* w : {p->melhor, p->diferenca})
            EXPECT_LE(largura_do_texto(w, 2), 665 - 134) << w;
        EXPECT_LE(largura_do_texto(p->escolha, 2), 665 - 134);
        for (const char* w : {p->corrida, p->novo_recorde})
            EXPECT_LE(largura_do_texto(w, 3), 665 - 134) << w;
        // Between the two players' counts, 200 apart; the totals 130 apart.
        EXPECT_LE(largura_do_texto(p->serie, 2), 150);
        // The totals in three columns, 180 apart.
        for (const char* w : p->totais)
            EXPECT_LE(largura_do_texto(w, 2), 170) << w;
    }
}

// The words themselves, both ways: each Portuguese word and its English one,
// so that a word mended in one language is seen in the other's place.
TEST(RaceWords, SayTheSameInBothLanguages)
{
    const struct {
        const char* what;
        const char* pt;
        const char* en;
    } words[] = {
        {"faltam", "PORTAS A PASSAR", "GATES LEFT"},
        {"tempo", "TEMPO", "TIME"},
        {"curso", "PERCURSO", "COURSE"},
        {"recorde", "RECORDE DO PERCURSO", "BEST ON THIS COURSE"},
        {"jogador 1", "JOGADOR 1", "PLAYER 1"},
        {"vence 2", "JOGADOR 2 VENCE", "PLAYER 2 WINS"},
        {"empate", "EMPATE", "DRAW"},
        {"teclas", "ENTER: OUTRA   ESC: MENU", "ENTER: NEXT   ESC: MENU"},
        {"teclas do anfitriao", "ENTER: OUTRA   ESC: FIM", "ENTER: NEXT   ESC: END"},
        {"teclas do convidado", "ESC: FIM   OUTRA: O ANFITRI\u00c3O", "ESC: END   NEXT: THE HOST"},
        {"largada", "VAI!", "GO!"},
        {"cpu", "COMPUTADOR", "CPU"},
        {"voce", "VOC\u00ca", "YOU"},
        {"vence o computador", "COMPUTADOR VENCE", "CPU WINS"},
        {"vence voce", "VOC\u00ca VENCE", "YOU WIN"},
        {"dica", "PASSE ENTRE AS BOIAS DE CADA PORTA", "SAIL BETWEEN THE BUOYS OF EACH GATE"},
        {"pausa", "PAUSA   P: SEGUIR", "PAUSED   P: GO ON"},
        {"pergunta", "ESC DE NOVO SAI DA REGATA", "ESCAPE AGAIN LEAVES THE RACE"},
        {"serie", "S\u00c9RIE", "SERIES"},
        {"serie empatada", "S\u00c9RIE EMPATADA", "THE SERIES IS A DRAW"},
        {"serie 2", "JOGADOR 2 VENCE A S\u00c9RIE", "PLAYER 2 WINS THE SERIES"},
        {"serie cpu", "COMPUTADOR VENCE A S\u00c9RIE", "CPU WINS THE SERIES"},
        {"serie voce", "VOC\u00ca VENCE A S\u00c9RIE", "YOU WIN THE SERIES"},
        {"ganhas", "VIT\u00d3RIAS", "WON"},
        {"perdidas", "DERROTAS", "LOST"},
        {"empates", "EMPATES", "DRAWN"},
    };
    const PalavrasDaRegata* p[2] = {&palavras_pt, &palavras_en};
    for (int l = 0; l < 2; ++l) {
        const char* had[] = {p[l]->faltam,  p[l]->tempo,  p[l]->curso,           p[l]->recorde,
                             p[l]->jogador[0], p[l]->vence[1], p[l]->empate,     p[l]->teclas,
                             p[l]->teclas_na_rede[0], p[l]->teclas_na_rede[1], p[l]->largada,
                             p[l]->cpu, p[l]->voce, p[l]->vence_cpu, p[l]->vence_voce, p[l]->dica,
                             p[l]->pausa, p[l]->pergunta, p[l]->serie, p[l]->serie_vence[0],
                             p[l]->serie_vence[2], p[l]->serie_vence_cpu, p[l]->serie_vence_voce,
                             p[l]->totais[0], p[l]->totais[1], p[l]->totais[2]};
        for (std::size_t i = 0; i < std::size(words); ++i)
            EXPECT_STREQ(had[i], l ? words[i].en : words[i].pt) << words[i].what;
    }
}

} // namespace
