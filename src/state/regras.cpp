#include "state/regras.h"

#include "race_rules/bloqueio.h"

void testar_contato(Barco& b, const Barco& o)
{
    // The one blocking rule of the boats, the race's too.
    const Bloqueio r = contato_de_barcos({b.x, b.y, b.l, b.h},
                                         {b.colisaocima, b.colisaobaixo, b.colisaodireita, b.colisaoesquerda},
                                         {o.x, o.y, o.l, o.h});
    b.colisaocima = r.cima;
    b.colisaobaixo = r.baixo;
    b.colisaodireita = r.direita;
    b.colisaoesquerda = r.esquerda;
}

void mover_mar(Mar& m)
{
    // 7 moving passes out of every 15; the remainder keeps the sign of RV.
    if (m.RV % 15 <= 6)
        m.y = static_cast<short>(m.y + m.v);
    // Once the top edge reaches -615 the picture jumps back one period.
    if (m.y >= -615)
        m.y = -1200;
    m.RV = static_cast<short>(m.RV + 1);
    if (m.RV > 999)
        m.RV = 0;
}
