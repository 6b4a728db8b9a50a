// The play loop over the network: both players' bits make the command of
// a pass, each player's directions their own; Escape from either ends the
// game at the top of its pass, and nothing moves after.
#include <gtest/gtest.h>

#include "net/bits_de_comando.h"
#include "net/gravacao_em_rede.h"
#include "net/pacote.h"
#include "state/passo.h"

namespace {

TEST(PlayState, EachPlayersBitsSteerTheirOwnBoat)
{
    const Comando c = comando_dos_bits({B_CIMA | B_DIREITA, B_ESQUERDA});
    const bool one[] = {true, false, true, false}, two[] = {false, false, false, true};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(c.jogador[0].direcao[d], one[d]) << d;
        EXPECT_EQ(c.jogador[1].direcao[d], two[d]) << d;
    }
    EXPECT_FALSE(c.esc || c.enter || c.saida || c.botao);
    EXPECT_TRUE(comando_dos_bits({0, B_ENTER}).enter);

    // The step moves the boats that way.
    Estado e = inicio_da_rede({});
    for (int i = 0; i < 10; ++i)
        passo(e, c);
    EXPECT_LT(e.barcos[1].x, 450) << "boat 2 went left";
    EXPECT_LT(e.barcos[0].y, 250) << "boat 1 went up";
}

TEST(PlayState, EscapeFromEitherEndsAtTheTopOfItsPass)
{
    for (const bool once : {false, true})
        for (int who = 0; who < 2; ++who) {
            const Estado start = inicio_da_rede({false, false, once});
            Estado s = start;
            passo(s, comando_dos_bits({B_DIREITA, B_ESQUERDA}));
            Entradas esc = {B_DIREITA, B_ESQUERDA};
            esc[std::size_t(who)] |= B_ESC;
            Estado ended = s;
            passo(ended, comando_dos_bits(esc));
            EXPECT_TRUE(ended.tela != Tela::JOGO || ended.esperando_esc) << who << once;
            // Nothing of that pass moved.
            EXPECT_EQ(ended.barcos[0], s.barcos[0]);
            EXPECT_EQ(ended.barcos[1], s.barcos[1]);
            EXPECT_EQ(ended.mar, s.mar);
        }
}

} // namespace
