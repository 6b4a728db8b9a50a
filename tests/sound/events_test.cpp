// The events read from two passes shown, and their playing once per pass
// number: a pass shown again (as a rollback steps it again) plays nothing.
#include <gtest/gtest.h>

#include "sound/eventos.h"
#include "sound/tocador.h"

namespace {

// A pass of the menu with the boats apart and both facing direction 1. A case built from it
// therefore differs only in the option given.
Instante menu(int opcao) { return {Laco::RAIZ, opcao, false, {1, 1}}; }
// Called bare, it gives two boats apart, both in direction 1, so each case below spells out only
// what changes between its two passes.
Instante jogo(bool contato = false, short d1 = 1, short d2 = 1)
{
    return {Laco::JOGO, 1, contato, {d1, d2}};
}
// Option 2 is the one that opens the credits, so going to menu(2) or back changes the loop and
// nothing else.
Instante creditos() { return {Laco::CREDITOS, 2, false, {1, 1}}; }

TEST(Events, FollowFromTheTwoPasses)
{
    const Efeitos nada = 0;
    const Efeitos cursor = bit(Efeito::CURSOR), escolha = bit(Efeito::ESCOLHA),
                  batida = bit(Efeito::BATIDA), giro = bit(Efeito::GIRO);
    // Contact can still be set while the menu shows. Resuming the game then compares true with
    // true, so the choice sounds and the contact does not.
    Instante menu_contato = menu(1);
    menu_contato.contato = true;
    const struct {
        const char* name;
        Instante antes, agora;
        // The whole set expected, compared for equality: an effect too many fails the case just as
        // a missing one does.
        Efeitos e;
    } cases[] = {
        {"menu unchanged", menu(1), menu(1), nada},
        {"cursor down", menu(1), menu(2), cursor},
        {"cursor wraps up", menu(1), menu(3), cursor},
        {"first option told", menu(0), menu(1), nada},
        {"a game chosen", menu(1), jogo(), escolha},
        {"the credits chosen", menu(2), creditos(), escolha},
        {"back from the game", jogo(), menu(1), nada},
        {"back from the credits", creditos(), menu(2), nada},
        {"contact begins", jogo(), jogo(true), batida},
        {"contact lasts", jogo(true), jogo(true), nada},
        {"contact ends", jogo(true), jogo(), nada},
        {"a game resumed in contact", menu_contato, jogo(true), escolha},
        {"player 1 lies down", jogo(), jogo(false, 2, 1), giro},
        {"player 2 stands up", jogo(false, 2, 2), jogo(false, 2, 1), giro},
        {"both turn, one effect", jogo(), jogo(false, 2, 2), giro},
        {"a turn into contact", jogo(), jogo(true, 2, 1), batida | giro},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eventos(c.antes, c.agora), c.e) << c.name;
}

// A game pass turned into a race: contagem is the step shown, 3 to 1 and then 0 once started, and
// p1 and p2 are the gates each player has taken.
Instante regata(int contagem, int p1 = 0, int p2 = 0, bool terminada = false)
{
    Instante i = jogo();
    i.regata = true;
    i.contagem = contagem;
    i.portas[0] = p1;
    i.portas[1] = p2;
    i.terminada = terminada;
    return i;
}

TEST(Events, ReadFromTheState)
{
    Estado e;
    e.laco = Laco::JOGO;
    e.opcao_anotada = 2;
    e.barcos[1].colisaoesquerda = true;
    // Only boat 1 is turned; boat 0 keeps its initial direction 1, so swapped indices would show.
    e.barcos[1].direcao = 2;
    const Instante i = instante_de(e);
    EXPECT_EQ(i.laco, Laco::JOGO);
    EXPECT_EQ(i.opcao, 2);
    EXPECT_TRUE(i.contato);
    EXPECT_EQ(i.direcao[0], 1);
    EXPECT_EQ(i.direcao[1], 2);
    // Each flag is set alone on a fresh state, so one side touching must be enough for contact.
    for (bool Barco::*flag : {&Barco::colisaocima, &Barco::colisaobaixo, &Barco::colisaodireita,
                              &Barco::colisaoesquerda}) {
        Estado f;
        f.barcos[0].*flag = true;
        EXPECT_TRUE(instante_de(f).contato);
    }
    EXPECT_FALSE(instante_de(Estado{}).contato);
}

TEST(Events, ReadFromARacesState)
{
    Estado e;
    e.laco = Laco::JOGO;
    e.regras.regata = true;
    e.regata = comecar_regata(7);
    e.regata.portas_tomadas[1] = 2;
    // The count-down's three steps as the race shows them, then the start.
    const struct {
        // The step is the passes left over a third of the count-down, rounded up: exactly two
        // thirds left is already step 2, one pass more is still 3, and a single pass left is still
        // 1.
        int contagem, passo;
    } steps[] = {{passadas_de_contagem, 3}, {passadas_de_contagem * 2 / 3 + 1, 3},
                 {passadas_de_contagem * 2 / 3, 2}, {passadas_de_contagem / 3, 1}, {1, 1}, {0, 0}};
    for (const auto& s : steps) {
        e.regata.contagem = s.contagem;
        const Instante i = instante_de(e);
        EXPECT_TRUE(i.regata);
        EXPECT_EQ(i.contagem, s.passo) << s.contagem;
        EXPECT_EQ(i.portas[1], 2);
    }
    e.regata.terminada = true;
    EXPECT_TRUE(instante_de(e).terminada);
    // Not a race: free sailing, the menu, or no course yet.
    Estado livre = e;
    // Each copy breaks one condition and keeps the other two, so a race needs all three at once.
    livre.regras.regata = false;
    Estado menu_ = e;
    menu_.laco = Laco::RAIZ;
    Estado sem_curso = e;
    sem_curso.regata = Regata{};
    for (const Estado& n : {livre, menu_, sem_curso})
        EXPECT_FALSE(instante_de(n).regata);
}

TEST(Events, OfARace)
{
    const Efeitos contagem = bit(Efeito::CONTAGEM), largada = bit(Efeito::LARGADA),
                  p1 = bit(Efeito::PORTAO1), p2 = bit(Efeito::PORTAO2),
                  chegada = bit(Efeito::CHEGADA);
    // Only a rise in gates sounds. In a new race after one, gates fall from 3 to 0 and the finish
    // clears, leaving just the count-down's effect. A race first seen finished, with no count-down
    // before it, gives no start, but its gate counts from zero.
    const struct {
        const char* name;
        Instante antes, agora;
        Efeitos e;
    } cases[] = {
        {"the race appears counting", menu(1), regata(3), bit(Efeito::ESCOLHA) | contagem},
        {"a count-down pass", regata(3), regata(3), 0},
        {"the next step", regata(3), regata(2), contagem},
        {"the start", regata(1), regata(0), largada},
        {"sailing", regata(0), regata(0), 0},
        {"player 1's gate", regata(0, 1, 0), regata(0, 2, 0), p1},
        {"player 2's gate", regata(0, 2, 0), regata(0, 2, 1), p2},
        {"one gate for both", regata(0, 2, 1), regata(0, 3, 2), p1 | p2},
        {"the last gate and the finish", regata(0, 3, 2), regata(0, 3, 3, true), p2 | chegada},
        {"finished, still shown", regata(0, 3, 3, true), regata(0, 3, 3, true), 0},
        {"a new race after one", regata(0, 3, 3, true), regata(3), contagem},
        {"a race shown first finished", jogo(), regata(0, 1, 0, true), p1 | chegada},
        {"back to the menu", regata(0, 3, 3, true), menu(1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eventos(c.antes, c.agora), c.e) << c.name;
}

TEST(Events, EachPassShownAgainstTheOneBefore)
{
    // One player hears all the passes below, so their order matters: each result is measured
    // against the call before it.
    Tocador t;
    EXPECT_EQ(t.ouvir(jogo()), 0u) << "the first pass is only remembered";
    EXPECT_EQ(t.ouvir(jogo(true)), bit(Efeito::BATIDA));
    // The same picture again: nothing new.
    EXPECT_EQ(t.ouvir(jogo(true)), 0u);
    EXPECT_EQ(t.ouvir(jogo(false, 2, 1)), bit(Efeito::GIRO));
    // The direction stays at 2, so no turn sounds. The contact does, because the pass before had
    // ended the earlier one.
    EXPECT_EQ(t.ouvir(jogo(true, 2, 1)), bit(Efeito::BATIDA));
}

} // namespace
