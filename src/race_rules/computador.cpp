#include "race_rules/computador.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How each level sails.
struct Estilo {
    int age_em, de_cada; // steers on this many passes out of every so many
    int altura;          // the row it keeps its boat's middle at
    int folga;           // how near the opening's middle it must be
    bool escolhe;        // skips a gate it can no longer reach
};
constexpr Estilo estilos[] = {
    {1, 2, 440, 10, false},
    {2, 3, 400, 8, false},
    {3, 4, 360, 6, false},
    {5, 6, 300, 5, true},
    {1, 1, 250, 4, true},
};

// The sea's pace, in 1/1000 pixels a pass.
constexpr int mar_por_mil = 469;

struct Alvo {
    int x, y;
    int folga;
};

// The other boat will take the gate first: in line with its opening,
// between the gate's line and this boat.
bool a_frente(const Porta& p, int linha, int meio_y, const Caixa& outro)
{
    const int ox = outro.x + outro.l / 2, oy = outro.y + outro.h / 2;
    return std::abs(ox - p.centro) < p.vao / 2 && oy > linha && oy < meio_y;
}

// The gate to sail for: the nearest one above the boat's middle not yet
// taken nor to be taken first by the other boat, or the next one up when a
// level that chooses cannot make it. When it can make none, the nearest it
// gave up (`perdida`): the next gate lies not far from it.
const Porta* proxima_porta(const Vista& v, int meio_x, int meio_y, const Estilo& e, int& linha,
                           const Porta*& perdida)
{
    const Regata& r = *v.regata;
    const Porta* escolhida = nullptr;
    int linha_perdida = 0;
    for (int i = 0; i < total_de_portas; ++i) {
        if (r.dono[i] || !porta_na_tela(r, i))
            continue;
        const int l = linha_da_porta(r, i);
        if (l >= meio_y)
            continue;
        const Porta& p = r.portas[i];
        if (a_frente(p, l, meio_y, v.outro))
            continue;
        if (e.escolhe) {
            // Passes until the line is at the middle, the sea alone moving
            // it, against the columns still to sail.
            const int passes = (meio_y - l) * 1000 / mar_por_mil;
            const int falta = std::abs(p.centro - meio_x) - (p.vao / 2 - 32);
            if (falta > passes) {
                if (!perdida || l > linha_perdida) {
                    perdida = &p;
                    linha_perdida = l;
                }
                continue;
            }
        }
        if (!escolhida || l > linha) {
            escolhida = &p;
            linha = l;
        }
    }
    return escolhida;
}

Alvo alvo_na_regata(const Vista& v, const Estilo& e, int meio_x, int meio_y)
{
    int linha = 0;
    const Porta* perdida = nullptr;
    const Porta* p = proxima_porta(v, meio_x, meio_y, e, linha, perdida);
    if (!p)
        p = perdida;
    if (!p)
        return {400, e.altura, 40};
    // Through the opening with an upright boat, 65 wide, and some room.
    const int folga = std::max(2, p->vao / 2 - 32 - e.folga);
    return {p->centro, e.altura, folga};
}

Alvo alvo_livre(const Vista& v)
{
    // A new point to sail for every 250 of the sea's passes.
    Sorteio s(static_cast<std::uint64_t>(v.relogio / 250) * 31 + static_cast<std::uint64_t>(v.jogador));
    return {s.entre(160, 640), s.entre(180, 420), 24};
}

// What reaching the target still costs from a place, in half passes: a
// pixel across or a turn is two, a pixel up or down one, so that the
// column comes before the row. A boat sails across lying and up or down
// upright; without centred turns lying down moves its middle 56 pixels
// right and standing up 56 down.
constexpr int por_coluna = 2, por_linha = 1, por_giro = 2;

struct Meio {
    int x, y;
};

Meio meio_de(const Caixa& c) { return {c.x + c.l / 2, c.y + c.h / 2}; }

// The columns from the middle to the target's band.
int fora_da_faixa(const Alvo& a, int x) { return std::max(0, std::abs(a.x - x) - a.folga); }

int ate_o_alvo(const Vista& v, const Alvo& a, const Posicao& p)
{
    const Meio m = meio_de(p.caixa);
    const int giro = v.centrado ? 0 : 56;
    int fora = fora_da_faixa(a, m.x);
    if (p.direcao == 1) {
        if (fora == 0)
            return por_linha * std::abs(a.y - m.y);
        fora = fora_da_faixa(a, m.x + giro);
        return 2 * por_giro + por_coluna * fora + por_linha * std::abs(a.y - (m.y + giro));
    }
    return por_coluna * fora + por_giro + por_linha * std::abs(a.y - (m.y + giro));
}

// What lies across its way to the band, in the rows it crosses in (its
// middle's, lying): going round costs the rows it sails to clear it beyond
// those it sails towards its row anyway, and the turns; a lying boat must
// stand up first.
int rodeio(const Alvo& a, const Posicao& p, const Caixa& obstaculo)
{
    const Meio m = meio_de(p.caixa);
    if (fora_da_faixa(a, m.x) == 0)
        return 0;
    const int topo = m.y - 32, fundo = m.y + 33;
    const int de = a.x > m.x ? m.x : a.x + a.folga - 88;
    const int ate = a.x > m.x ? a.x - a.folga + 89 : m.x;
    const Caixa& o = obstaculo;
    // Touching counts: a boat that touches the other is barred.
    if (!(o.x < ate && o.x + o.l > de && o.y <= fundo && o.y + o.h >= topo))
        return 0;
    // Over it or under it, whichever leaves it nearer its row; not off the screen.
    const int subir = fundo - o.y + 1, descer = o.y + o.h - topo + 1;
    const int por_cima = subir + std::abs(a.y - (m.y - subir)) - std::abs(a.y - m.y);
    const int por_baixo = descer + std::abs(a.y - (m.y + descer)) - std::abs(a.y - m.y);
    int linhas;
    if (topo - subir < 0)
        linhas = por_baixo;
    else if (fundo + descer > 600)
        linhas = por_cima;
    else
        linhas = std::min(por_cima, por_baixo);
    return por_linha * linhas + (p.direcao == 1 ? por_giro : 2 * por_giro + 1);
}

// Barred the way it must go next (across towards the band, or up or down
// once in it), it must first get free of what bars it.
constexpr int preso = 24;

bool barrado(const Alvo& a, const Posicao& p)
{
    const Meio m = meio_de(p.caixa);
    const Bloqueio& b = p.barrado;
    if (fora_da_faixa(a, m.x) > 0)
        return a.x > m.x ? b.direita : b.esquerda;
    if (p.direcao == 2)
        return b.cima && b.baixo;
    if (a.y == m.y)
        return false;
    return a.y < m.y ? b.cima : b.baixo;
}

// The turn it needs next (lying down to sail across, standing up to sail up
// or down) would land on the other boat, or touch it and be barred: the rows
// (or columns) it must sail first, at a column's cost each, the nearer way
// that stays on the screen.
int ate_girar(const Vista& v, const Alvo& a, const Posicao& p)
{
    const Meio m = meio_de(p.caixa);
    const Caixa& o = v.outro;
    const Caixa& c = p.caixa;
    const int giro = v.centrado ? 56 : 0;
    const bool atravessar = fora_da_faixa(a, m.x) > 0;
    if (p.direcao == 1 && atravessar) {
        const int passo = a.x > m.x ? 1 : -1;
        const Caixa f{c.x - giro + passo, c.y + 56, 177, 65};
        if (!encosta(f, o))
            return 0;
        const int subir = f.y + f.h - o.y + 1, descer = o.y + o.h - f.y + 1;
        const bool sobe = c.y - subir >= 0, desce = c.y + descer + c.h <= 600;
        if (!sobe && !desce)
            return 0;
        return por_coluna * (sobe && (!desce || subir <= descer) ? subir : descer);
    }
    if (p.direcao == 2 && !atravessar && a.y != m.y) {
        const int passo = a.y > m.y ? 1 : -1;
        const Caixa f{c.x + 56, c.y - giro + passo, 65, 177};
        if (!encosta(f, o))
            return 0;
        const int esquerda = f.x + f.l - o.x + 1, direita = o.x + o.l - f.x + 1;
        const bool vai_e = c.x - esquerda >= 0, vai_d = c.x + direita + c.l <= 800;
        if (!vai_e && !vai_d)
            return 0;
        return por_coluna * (vai_e && (!vai_d || esquerda <= direita) ? esquerda : direita);
    }
    return 0;
}

int custo(const Vista& v, const Boias& boias, const Alvo& a, const Posicao& p)
{
    int maior_rodeio = rodeio(a, p, v.outro);
    for (int i = 0; i < boias.total; ++i)
        maior_rodeio = std::max(maior_rodeio, rodeio(a, p, boias.caixas[i]));
    return ate_o_alvo(v, a, p) + maior_rodeio + ate_girar(v, a, p) + (barrado(a, p) ? preso : 0);
}

} // namespace

int nivel_seguinte(int nivel, int portas_do_computador, int portas_da_pessoa)
{
    const int diferenca = portas_do_computador - portas_da_pessoa;
    if (diferenca <= -3)
        ++nivel;
    else if (diferenca >= 3)
        --nivel;
    return std::clamp(nivel, menor_nivel, maior_nivel);
}

Leme pilotar(const Vista& v, int nivel)
{
    Leme leme;
    if (v.regata && (v.regata->contagem > 0 || v.regata->terminada))
        return leme;
    nivel = std::clamp(nivel, menor_nivel, maior_nivel);
    const Estilo& e = estilos[nivel - 1];
    if (v.relogio % e.de_cada >= e.age_em)
        return leme;

    const Meio m = meio_de(v.eu);
    const Alvo a = v.regata ? alvo_na_regata(v, e, m.x, m.y) : alvo_livre(v);
    const Boias boias = v.regata ? boias_na_tela(*v.regata) : Boias{};
    // Staying as it goes, unless a key that moves the boat does better.
    constexpr int nada = 4;
    int escolha = nada;
    int melhor = custo(v, boias, a, v.apos[nada]);
    for (int d = 0; d < nada; ++d) {
        if (v.apos[d] == v.apos[nada])
            continue;
        const int c = custo(v, boias, a, v.apos[d]);
        if (c < melhor) {
            melhor = c;
            escolha = d;
        }
    }
    leme.cima = escolha == 0;
    leme.baixo = escolha == 1;
    leme.direita = escolha == 2;
    leme.esquerda = escolha == 3;
    return leme;
}
