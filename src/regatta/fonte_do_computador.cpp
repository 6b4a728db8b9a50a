#include "regatta/fonte_do_computador.h"

#include "Cenario.h"
#include "Jogo.h"
#include "Personagem.h"
#include "regatta/passo.h"
#include "sessions/estado.h"

Vista vista_do_jogador(int jogador)
{
    Vista v;
    v.jogador = jogador;
    Personagem* eu = barco_observado(jogador);
    Personagem* outro = barco_observado(3 - jogador);
    if (!eu || !outro)
        return v;
    v.eu = caixa_do_barco(*eu);
    v.direcao = eu->getdirecao();
    v.bloqueio = {eu->getcolisaocima(), eu->getcolisaobaixo(), eu->getcolisaodireita(),
                  eu->getcolisaoesquerda()};
    v.outro = caixa_do_barco(*outro);
    v.regata = regata_observada();
    if (v.regata)
        v.relogio = v.regata->passadas;
    else if (Jogo* j = jogo_observado())
        v.relogio = j->getcenario()->getRV();
    return v;
}

FonteDoComputador::FonteDoComputador(Fonte& por_baixo, const int niveis[2])
    : baixo(por_baixo), nivel{niveis[0], niveis[1]}
{
}

void FonteDoComputador::passo(Laco laco)
{
    baixo.passo(laco);
    for (int j = 0; j < 2; ++j)
        leme[j] = laco == Laco::JOGO && nivel[j] ? pilotar(vista_do_jogador(j + 1), nivel[j])
                                                 : Leme{};
}

bool FonteDoComputador::acao(Acao a)
{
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
