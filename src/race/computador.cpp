#include "race/computador.h"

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
    {3, 4, 360, 6, false},
    {1, 1, 250, 4, true},
};

// The sea's pace, in 1/1000 pixels a pass.
constexpr int mar_por_mil = 469;

struct Alvo {
    int x, y;
    int folga;
};

// The gate to sail for: the nearest one above the boat's middle not yet
// taken, or the next one up when a level that chooses cannot make it.
const Porta* proxima_porta(const Regata& r, int meio_x, int meio_y, const Estilo& e, int& linha)
{
    const Porta* escolhida = nullptr;
    for (int i = 0; i < total_de_portas; ++i) {
        if (r.dono[i] || !porta_na_tela(r, i))
            continue;
        const int l = linha_da_porta(r, i);
        if (l >= meio_y)
            continue;
        const Porta& p = r.portas[i];
        if (e.escolhe) {
            // Passes until the line is at the middle, the sea alone moving
            // it, against the columns still to sail.
            const int passes = (meio_y - l) * 1000 / mar_por_mil;
            const int falta = std::abs(p.centro - meio_x) - (p.vao / 2 - 32);
            if (falta > passes)
                continue;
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
    const Porta* p = proxima_porta(*v.regata, meio_x, meio_y, e, linha);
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

} // namespace

Leme pilotar(const Vista& v, int nivel)
{
    Leme leme;
    if (v.regata && (v.regata->contagem > 0 || v.regata->terminada))
        return leme;
    if (nivel < menor_nivel)
        nivel = menor_nivel;
    if (nivel > maior_nivel)
        nivel = maior_nivel;
    const Estilo& e = estilos[nivel - 1];
    if (v.relogio % e.de_cada >= e.age_em)
        return leme;

    const int meio_x = v.eu.x + v.eu.l / 2;
    const int meio_y = v.eu.y + v.eu.h / 2;
    const Alvo a = v.regata ? alvo_na_regata(v, e, meio_x, meio_y) : alvo_livre(v);
    const int dx = a.x - meio_x;
    const int dy = a.y - meio_y;

    // Off the edges: a lying boat is 177 wide and an upright one 177 tall,
    // whichever it turns into; and not into what it touches.
    const bool livre[] = {
        v.eu.y > 8 && !v.bloqueio.cima,
        v.eu.y + std::max(v.eu.h, 177) < 592 && !v.bloqueio.baixo,
        v.eu.x + std::max(v.eu.l, 177) < 792 && !v.bloqueio.direita,
        v.eu.x > 8 && !v.bloqueio.esquerda,
    };
    enum { CIMA, BAIXO, DIREITA, ESQUERDA, NADA };
    const int horizontal = std::abs(dx) > a.folga ? (dx > 0 ? DIREITA : ESQUERDA) : NADA;
    const int vertical = dy <= 0 ? CIMA : BAIXO;
    // Upright again once in line (a lying boat is wider than the
    // openings), or towards its row.
    const bool quer_vertical = horizontal == NADA && (v.direcao == 2 || std::abs(dy) > 3);
    // Barred towards the gate: round what bars it, the way it wants to go
    // up or down first, then back.
    int escolha = NADA;
    if (horizontal != NADA) {
        for (const int m : {horizontal, vertical, 1 - vertical, 5 - horizontal})
            if (livre[m]) {
                escolha = m;
                break;
            }
    } else if (quer_vertical) {
        // Barred on its way: a step aside, away from the other boat.
        const int de_lado = 2 * v.eu.x + v.eu.l < 2 * v.outro.x + v.outro.l ? ESQUERDA : DIREITA;
        for (const int m : {vertical, 1 - vertical, de_lado})
            if (livre[m] && (m == vertical || v.direcao == 2 || m == de_lado)) {
                escolha = m;
                break;
            }
    }
    leme.cima = escolha == CIMA;
    leme.baixo = escolha == BAIXO;
    leme.direita = escolha == DIREITA;
    leme.esquerda = escolha == ESQUERDA;
    return leme;
}
