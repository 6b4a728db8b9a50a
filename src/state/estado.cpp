/*
 * Builds the values a program or race starts from: boats, sea and rule switches.
 */
#include "state/estado.h"

#include "platform/folha_de_barco.h"
#include "settings/opcoes.h"

Barco barco_inicial(short x)
{
    // Upright on the down frame, shown at half the sheet's size.
    const folha_de_barco::Quadro& baixo = folha_de_barco::baixo;
    Barco b;
    b.h = static_cast<short>(baixo.h / 2);
    b.l = static_cast<short>(baixo.l / 2);
    b.x = x;
    b.y = 250;
    b.vx = 1;
    b.vy = 1;
    // The corner stays in sheet pixels; only the shown size is halved.
    b.sx = static_cast<short>(baixo.x);
    b.sy = static_cast<short>(baixo.y);
    return b;
}

// In field order: x 0, y -1200, v 1, RV 0.
Mar mar_inicial() { return {0, -1200, 1, 0}; }

Estado estado_inicial(const Regras& regras)
{
    Estado e;
    e.barcos[0] = barco_inicial(250);
    e.barcos[1] = barco_inicial(450);
    e.mar = mar_inicial();
    e.regras = regras;
    return e;
}

Regras regras_de(const Opcoes& o)
{
    // Filled by position, so this must follow Regras's field order; two swapped bools would still
    // compile.
    return {o.giro_centrado, o.ponteiro_ao_mover, o.esc_uma_vez, o.regata,
            o.curso,         o.confirmar_esc,     o.serie,       o.fantasma};
}
