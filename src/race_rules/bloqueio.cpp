/*
 * Works out which of a boat's four sides are barred by the other boat and by buoys. bloquear takes
 * the flags against the other boat, if there is one, then merges in those of each buoy touched.
 * Nothing is stored between calls: only contato_de_barcos accepts earlier flags, and contra_barco
 * hands it an empty set.
 */
#include "race_rules/bloqueio.h"

#include <algorithm>

namespace {

Bloqueio unir(Bloqueio a, const Bloqueio& b)
{
    a.cima |= b.cima;
    a.baixo |= b.baixo;
    a.direita |= b.direita;
    a.esquerda |= b.esquerda;
    return a;
}

} // namespace

Bloqueio contato_de_barcos(const Caixa& s, Bloqueio b, const Caixa& o)
{
    // Boxes are closed ranges x..x+l and y..y+h, one pixel larger than the
    // boat on each axis, so boats side by side with no gap touch.
    const bool linhas = o.y <= s.y + s.h && s.y <= o.y + o.h;
    const bool colunas = o.x <= s.x + s.l && s.x <= o.x + o.l;
    // Equal left edges count as right and, below, equal tops as up, because those cases are tested
    // first.
    if (s.x <= o.x && o.x <= s.x + s.l && linhas)
        b.direita = true;
    else if (o.x <= s.x && s.x <= o.x + o.l && linhas)
        b.esquerda = true;
    if (o.y <= s.y && s.y <= o.y + o.h && colunas) {
        b.cima = true;
        return b;
    }
    if (s.y <= o.y && o.y <= s.y + s.h && colunas) {
        b.baixo = true;
        return b;
    }
    return {};
}

Bloqueio contra_barco(const Caixa& s, const Caixa& o) { return contato_de_barcos(s, {}, o); }

Bloqueio contra_boia(const Caixa& s, const Caixa& o)
{
    Bloqueio b;
    if (!encosta(s, o))
        return b;
    // A 65 x 177 boat at 100, 300 and a 20 x 20 buoy at 165, 350 overlap by 0 columns and 20 rows,
    // so the flag is horizontal; 350 >= 265 makes it right.
    const int sobra_x = std::min(s.x + s.l, o.x + o.l) - std::max(s.x, o.x);
    const int sobra_y = std::min(s.y + s.h, o.y + o.h) - std::max(s.y, o.y);
    if (sobra_x <= sobra_y) {
        if (2 * o.x + o.l >= 2 * s.x + s.l)
            b.direita = true;
        else
            b.esquerda = true;
    } else if (2 * o.y + o.h >= 2 * s.y + s.h) {
        b.baixo = true;
    } else {
        b.cima = true;
    }
    return b;
}

Bloqueio bloquear(const Caixa& barco, const Caixa* outro, const Boias& boias)
{
    Bloqueio agora = outro ? contra_barco(barco, *outro) : Bloqueio{};
    Bloqueio ultima_boia;
    for (int i = 0; i < boias.total; ++i) {
        const Bloqueio b = contra_boia(barco, boias.caixas[i]);
        if (b == Bloqueio{})
            continue;
        agora = unir(agora, b);
        ultima_boia = b;
    }
    // A touching buoy sets exactly one flag, so one side opens here, even if another obstacle bars
    // it too.
    if (!agora.todos() || ultima_boia == Bloqueio{})
        return agora;
    // Every side barred with a buoy among them: the last buoy lets go.
    agora.cima &= !ultima_boia.cima;
    agora.baixo &= !ultima_boia.baixo;
    agora.direita &= !ultima_boia.direita;
    agora.esquerda &= !ultima_boia.esquerda;
    return agora;
}
