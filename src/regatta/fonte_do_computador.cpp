/*
 * Lets the computer steer boats through the same interface that reads a person's input. Each pass,
 * passada() turns the observed boats into a view and stores a helm for each player with a nonzero
 * level; acao() then answers that player's directions from it. Everything else goes to the source
 * underneath.
 */
#include "regatta/fonte_do_computador.h"

#include "Cenario.h"
#include "Jogo.h"
#include "Personagem.h"
#include "settings/opcoes.h"
#include "state/observados.h"
#include "state/regata.h"

Vista vista_de(int jogador, const Barco barcos[2], const Regata* regata, int relogio)
{
    // Players count from 1: for player 2, this is barcos[1] and the other boat, 2 - jogador, is
    // barcos[0].
    const Barco& eu = barcos[jogador - 1];
    Vista v;
    v.jogador = jogador;
    v.eu = caixa_de(eu);
    v.direcao = eu.direcao;
    v.bloqueio = {eu.colisaocima, eu.colisaobaixo, eu.colisaodireita, eu.colisaoesquerda};
    v.outro = caixa_de(barcos[2 - jogador]);
    v.regata = regata;
    // A race's own pass count takes precedence over the caller's clock.
    v.relogio = regata ? regata->passadas : relogio;
    return v;
}

Vista vista_do_jogador(int jogador)
{
    const Observados& o = observados();
    if (!o.barcos[0] || !o.barcos[1] || !o.jogo)
        return Vista{};
    const Barco barcos[2] = {barco_de(*o.barcos[0]), barco_de(*o.barcos[1])};
    return vista_de(jogador, barcos, opcoes().regata ? o.jogo->getregata() : nullptr,
                    o.jogo->getcenario()->getRV());
}

Parte parte_de(const Leme& l)
{
    Parte p;
    p.direcao[0] = l.cima;
    p.direcao[1] = l.baixo;
    p.direcao[2] = l.direita;
    p.direcao[3] = l.esquerda;
    return p;
}

FonteDoComputador::FonteDoComputador(Fonte& por_baixo, const int niveis[2])
    : baixo(por_baixo), nivel{niveis[0], niveis[1]}
{
}

void FonteDoComputador::trecho(Laco laco) { baixo.trecho(laco); }

void FonteDoComputador::passada(Laco laco)
{
    baixo.passada(laco);
    // Outside the game loop the helm is cleared, so no old direction stays held.
    for (int j = 0; j < 2; ++j)
        leme[j] = laco == Laco::JOGO && nivel[j] ? pilotar(vista_do_jogador(j + 1), nivel[j])
                                                 : Leme{};
}

bool FonteDoComputador::acao(Acao a)
{
    // Relies on eight consecutive actions, four per player: i = 6 gives player 2 (6 / 4 = 1),
    // direita (6 % 4 = 2).
    const int i = static_cast<int>(a) - static_cast<int>(Acao::J1_CIMA);
    if (i < 0 || i >= 8 || !nivel[i / 4])
        return baixo.acao(a);
    const Leme& l = leme[i / 4];
    const bool d[] = {l.cima, l.baixo, l.direita, l.esquerda};
    return d[i % 4];
}

int FonteDoComputador::ponteiro_x() { return baixo.ponteiro_x(); }
int FonteDoComputador::ponteiro_y() { return baixo.ponteiro_y(); }
bool FonteDoComputador::botao() { return baixo.botao(); }
bool FonteDoComputador::saida() { return baixo.saida(); }
