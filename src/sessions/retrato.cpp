/*
 * Copies the running objects into one value for the summaries, looking them up afresh on each call
 * because the game, its sea and either boat may be absent.
 */
#include "sessions/retrato.h"

#include "Cenario.h"
#include "Jogo.h"
#include "Personagem.h"
#include "settings/opcoes.h"
#include "state/observados.h"

Estado retratar(Laco laco)
{
    const Observados& o = observados();
    Estado e;
    e.laco = laco;
    e.opcao_anotada = static_cast<short>(o.opcao);
    for (int j = 0; j < 2; ++j)
        e.barcos[j] = o.barcos[j] ? barco_de(*o.barcos[j]) : Barco{0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (Cenario* c = o.jogo ? o.jogo->getcenario() : nullptr)
        e.mar = {c->getx(), c->gety(), c->getv(), c->getRV()};
    // Settings do not hang on a game, so the rule is copied either way.
    e.regras.regata = opcoes().regata;
    if (o.jogo)
        e.regata = *o.jogo->getregata();
    return e;
}
