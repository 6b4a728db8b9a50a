#include "race_screen/fonte_do_computador.h"

#include "settings/opcoes.h"
#include "loop/contexto.h"
#include "state/passo_da_regata.h"
#include "state/regras.h"

namespace {

// Where player `eu` would be after this pass with direction `d` held
// alone (4: none), the other player holding none, and the sides it would
// be barred on in the next: the passes' own rules run on copies.
Posicao apos_a_passada(int eu, int d, const Barco barcos[2], const Mar& mar, const Regata* regata,
                       bool centrado)
{
    Barco b[2] = {barcos[0], barcos[1]};
    if (regata) {
        Regata r = *regata;
        Mar m = mar;
        passo_da_regata(r, b, m, centrado, [&](int j, int k) { return j == eu && k == d; });
        bloquear_barcos(b, r.sozinho ? 1 : 2, boias_na_tela(r));
    } else {
        testar_contato(b[eu], b[1 - eu]);
        mover_barco(b[eu], &b[1 - eu], centrado, [&](int k) { return k == d; });
        testar_contato(b[eu], b[1 - eu]);
    }
    const Barco& n = b[eu];
    return {caixa_de(n), n.direcao,
            {n.colisaocima, n.colisaobaixo, n.colisaodireita, n.colisaoesquerda}};
}

} // namespace

Vista vista_de(int jogador, const Barco barcos[2], const Mar& mar, const Regata* regata,
               bool centrado)
{
    const int eu = jogador - 1;
    Vista v;
    v.jogador = jogador;
    v.eu = caixa_de(barcos[eu]);
    // Alone, no other boat: none where it could matter.
    v.outro = regata && regata->sozinho ? Caixa{-10000, -10000, 0, 0} : caixa_de(barcos[1 - eu]);
    v.regata = regata;
    v.relogio = regata ? regata->passadas : mar.RV;
    v.centrado = centrado;
    for (int d = 0; d < 5; ++d)
        v.apos[d] = apos_a_passada(eu, d, barcos, mar, regata, centrado);
    return v;
}

Vista vista_do_jogador(int jogador)
{
    const Estado& e = estado_em_curso();
    return vista_de(jogador, e.barcos, e.mar, e.regras.regata ? &e.regata : nullptr, e.regras.giro_centrado);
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
    // The level in effect: --computer P:auto changes it between races.
    for (int j = 0; j < 2; ++j)
        leme[j] = laco == Laco::JOGO && nivel[j]
                      ? pilotar(vista_do_jogador(j + 1), opcoes().computador[j])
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
