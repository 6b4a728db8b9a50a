// The race's words in both languages fit their places on the screen: the
// heads-up's three columns (players at 130 and 670, the middle at 400) and
// the result panel (inner columns 134 to 665, its two columns at 275 and 525).
#include <gtest/gtest.h>

#include "platform/texto.h"
#include "race/palavras.h"

namespace {

TEST(RaceWords, FitTheirPlacesInBothLanguages)
{
    for (const PalavrasDaRegata* p : {&palavras_pt, &palavras_en}) {
        SCOPED_TRACE(p->tempo);
        const int meio = largura_do_texto(p->faltam, 2);
        for (const char* j : p->jogador) {
            // Clear of the window's edge and of the middle column.
            EXPECT_LE(largura_do_texto(j, 2), 2 * 130);
            EXPECT_LT(130 + largura_do_texto(j, 2) / 2, 400 - meio / 2);
            // The panel's two columns, 250 apart.
            EXPECT_LE(largura_do_texto(j, 2), 240);
        }
        for (const char* w : {p->tempo, p->curso})
            EXPECT_LE(largura_do_texto(w, 2), 240);
        for (const char* w : {p->vence[0], p->vence[1], p->empate})
            EXPECT_LE(largura_do_texto(w, 3), 665 - 134);
        EXPECT_LE(largura_do_texto(p->recorde, 2), 665 - 134);
        EXPECT_LE(largura_do_texto(p->teclas, 2), 665 - 134);
        EXPECT_LE(largura_do_texto(p->largada, 8), 800);
    }
}

} // namespace
