// The play loop over the network: both players' bits make the command of
// a pass, each player's directions their own; Escape from either ends the
// game at the top of its pass, and nothing moves after. The host's rules
// travel as a short text; with a race, the net game is one on its course.
#include <gtest/gtest.h>

#include "common/contexto_de_teste.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"
#include "Principal.h"
#include "common/headless.h"
#include "net/bits_de_comando.h"
#include "net/jogo_dos_barcos.h"
#include "platform/imagens.h"
#include "settings/opcoes.h"
#include "loop/contexto.h"
#include "net/gravacao_em_rede.h"
#include "net/pacote.h"
#include "net/regras_enviadas.h"
#include "race_rules/curso.h"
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
    // Enter is the host's alone: it starts the next race on both machines.
    EXPECT_TRUE(comando_dos_bits({B_ENTER, 0}).enter);
    EXPECT_FALSE(comando_dos_bits({0, B_ENTER}).enter);
    // Either player's pause holds the race on both.
    EXPECT_TRUE(comando_dos_bits({B_PAUSA, 0}).pausa);
    EXPECT_TRUE(comando_dos_bits({0, B_PAUSA}).pausa);
    EXPECT_FALSE(comando_dos_bits({B_ENTER, B_ESC}).pausa);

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

TEST(PlayState, ANetRaceRunsOnTheHostsCourseAndTheHostsEnterStartsTheNext)
{
    Estado e = inicio_da_rede({false, false, false, true, 7});
    ASSERT_EQ(e.tela, Tela::JOGO);
    EXPECT_EQ(e.regata.curso, 7);
    EXPECT_EQ(e.regata.contagem, passadas_de_contagem);
    // Nobody steers: the gates go by untaken and the race ends in a draw.
    for (int i = 0; i < 20000 && !e.regata.terminada; ++i)
        passo(e, comando_dos_bits({0, 0}));
    ASSERT_TRUE(e.regata.terminada);
    const Estado fim = e;
    passo(e, comando_dos_bits({0, B_ENTER}));
    EXPECT_EQ(e, fim) << "the joining machine's Enter starts nothing";
    passo(e, comando_dos_bits({B_ENTER, 0}));
    EXPECT_FALSE(e.regata.terminada);
    EXPECT_EQ(e.regata.curso, 8);
}

TEST(SentRules, EveryRuleFitsTheWelcomeAndReadsBack)
{
    Opcoes all;
    all.giro_centrado = all.ponteiro_ao_mover = all.esc_uma_vez = all.regata = true;
    all.curso = maior_curso;
    all.serie = 5;
    const std::string text = regras_enviadas(all);
    EXPECT_LE(text.size(), max_regras) << text;
    Opcoes back;
    back.regata = true; // the joining machine's own settings give way
    back.curso = 5;
    usar_regras_enviadas(regras_enviadas(Opcoes{}), back);
    EXPECT_FALSE(back.giro_centrado || back.ponteiro_ao_mover || back.esc_uma_vez || back.regata);
    usar_regras_enviadas(text, back);
    EXPECT_TRUE(back.giro_centrado && back.ponteiro_ao_mover && back.esc_uma_vez && back.regata);
    EXPECT_EQ(back.curso, maior_curso);
    EXPECT_EQ(back.serie, 5);
}

TEST(SentRules, BadRuleTextsGiveNoCourseOutsideTheRange)
{
    const struct {
        const char* text;
        bool regata;
        int course;
    } cases[] = {
        {"race=0", true, menor_curso},
        {"race=1000000", true, menor_curso},
        {"race=99999999999999999999", true, menor_curso},
        {"race=-3", true, menor_curso},
        {"race=", true, menor_curso},
        {"race=12x", true, menor_curso},
        {"race", false, 0},
        {"regatta=7 turns", false, 0},
        {"  race=42  ", true, 42},
        {"esc race=9 race=11", true, 11},
        {"race=4 series=4", true, 4},
        {"race=4 series=33", true, 4},
    };
    for (const auto& c : cases) {
        Opcoes o;
        usar_regras_enviadas(c.text, o);
        EXPECT_EQ(o.regata, c.regata) << c.text;
        EXPECT_EQ(o.curso, c.course) << c.text;
        EXPECT_FALSE(o.giro_centrado || o.ponteiro_ao_mover) << c.text;
        EXPECT_EQ(o.serie, 0) << c.text;
    }
}

// The state a net game shows is what follows the passes shown reads (the
// sound's race events): the race included; the objects show its boats.
TEST(PlayState, WhatFollowsAShownPassReadsTheRaceShown)
{
    start_headless(32);
    BITMAP* tela = create_bitmap(800, 600);
    BITMAP* antes = screen;
    screen = tela;
    Opcoes o;
    o.regata = true;
    o.curso = 5;
    {
        const ContextoDeTeste teste(o, {.imagens_em_branco = true});
        Menu menu;
        Jogo jogo;
        Jogador j1;
        Jogador2 j2;
        montar_jogo(menu, jogo, j1, j2);
        JogoDosBarcos rede(jogo, j1, j2, regras_da_rede(o), nullptr, 1);
        Estado e = rede.inicio();
        for (int i = 0; i < 250; ++i) // into the count-down's second step
            rede.passo(e, {0, 0});
        ASSERT_TRUE(e.regras.regata);
        ASSERT_NE(e.regata.contagem, 0);
        rede.mostrar(e, 0);
        EXPECT_EQ(estado_em_curso(), e);
        Estado visto;
        jogo.lerobjetos(visto);
        EXPECT_EQ(visto.barcos[0], e.barcos[0]);
        EXPECT_EQ(visto.barcos[1], e.barcos[1]);
        EXPECT_EQ(visto.mar, e.mar);
    }
    screen = antes;
    destroy_bitmap(tela);
}

} // namespace
