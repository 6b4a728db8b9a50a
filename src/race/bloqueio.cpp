/*
 * Works out which of a boat's four directions are barred. Each obstacle touched gives its own
 * flags, and bloquear joins them with those carried from earlier passes, so a side stays barred
 * until the boat touches nothing or a buoy helps to bar all four.
 */
#include "race/bloqueio.h"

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

Bloqueio contra_barco(const Caixa& s, const Caixa& o)
{
    Bloqueio b;
    if (!encosta(s, o))
        return b;
    if (s.x <= o.x)
        b.direita = true;
    else
        b.esquerda = true;
    if (o.y <= s.y)
        b.cima = true;
    else
        b.baixo = true;
    return b;
}

Bloqueio contra_boia(const Caixa& s, const Caixa& o)
{
    Bloqueio b;
    if (!encosta(s, o))
        return b;
    // Boxes from x 0 to 50 and 45 to 65 overlap by 5; if they overlap by 15 in y, the x axis is
    // chosen.
    const int sobra_x = std::min(s.x + s.l, o.x + o.l) - std::max(s.x, o.x);
    const int sobra_y = std::min(s.y + s.h, o.y + o.h) - std::max(s.y, o.y);
    if (sobra_x <= sobra_y) {
        // Compares the middles doubled, which avoids halves: 110 against 50 above, so the right is
        // barred.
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

Bloqueio bloquear(const Caixa& barco, Bloqueio atual, const Caixa& outro, const Boias& boias)
{
    Bloqueio agora = contra_barco(barco, outro);
    bool toca = encosta(barco, outro);
    Bloqueio ultima_boia;
    for (int i = 0; i < boias.total; ++i) {
        const Bloqueio b = contra_boia(barco, boias.caixas[i]);
        if (b == Bloqueio{})
            continue;
        toca = true;
        agora = unir(agora, b);
        ultima_boia = b;
    }
    if (!toca)
        return {};
    const Bloqueio r = unir(atual, agora);
    // With no buoy touched, all four flags may stand.
    if (!r.todos() || ultima_boia == Bloqueio{})
        return r;
    if (!agora.todos())
        return agora;
    // Every side barred in this one pass: the last buoy lets go.
    agora.cima &= !ultima_boia.cima;
    agora.baixo &= !ultima_boia.baixo;
    agora.direita &= !ultima_boia.direita;
    agora.esquerda &= !ultima_boia.esquerda;
    return agora;
}
