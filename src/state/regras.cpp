#include "state/regras.h"

void testar_contato(Barco& b, const Barco& o)
{
    // Boxes are closed ranges x..x+l and y..y+h, one pixel larger than the
    // boat on each axis, so boats side by side with no gap touch.
    const int ox = o.x;
    const int oy = o.y;
    const int oh = o.h;
    const int ol = o.l;
    const bool linhas = oy <= b.y + b.h && b.y <= oy + oh;
    const bool colunas = ox <= b.x + b.l && b.x <= ox + ol;

    if (b.x <= ox && ox <= b.x + b.l && linhas)
        b.colisaodireita = true;
    else if (ox <= b.x && b.x <= ox + ol && linhas)
        b.colisaoesquerda = true;

    if (oy <= b.y && b.y <= oy + oh && colunas) {
        b.colisaocima = true;
        return;
    }
    if (b.y <= oy && oy <= b.y + b.h && colunas) {
        b.colisaobaixo = true;
        return;
    }
    b.colisaocima = false;
    b.colisaobaixo = false;
    b.colisaodireita = false;
    b.colisaoesquerda = false;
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
