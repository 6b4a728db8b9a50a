/*
 * Builds the start values: two upright boats 200 pixels apart, and the sea at the top of its
 * travel.
 */
#include "state/estado.h"

Barco barco_inicial(short x)
{
    Barco b;
    b.h = 177;
    b.l = 65;
    b.x = x;
    b.y = 250;
    b.vx = 1;
    b.vy = 1;
    b.sx = 11;
    b.sy = 5;
    return b;
}

Estado estado_inicial(const Regras& regras)
{
    Estado e;
    e.barcos[0] = barco_inicial(250);
    e.barcos[1] = barco_inicial(450);
    e.mar = {0, -1200, 1, 0};
    e.regras = regras;
    return e;
}
