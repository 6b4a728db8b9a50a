/*
 * Keeps the sea's picture and position; the play loop draws it, then steps it once per pass.
 */
#include "Cenario.h"

#include "state/regras.h"

Cenario::Cenario() {}

Cenario::~Cenario() { destroy_bitmap(img); }

void Cenario::setbuffer(BITMAP* b) { buffer = b; }
void Cenario::setimg(BITMAP* i) { img = i; }
void Cenario::setx(short valor) { x = valor; }
void Cenario::sety(short valor) { y = valor; }
void Cenario::setv(short valor) { v = valor; }
void Cenario::setRV(short valor) { RV = valor; }
short Cenario::getx() { return x; }
short Cenario::gety() { return y; }
short Cenario::getv() { return v; }
short Cenario::getRV() { return RV; }

void Cenario::Desenha() { draw_sprite(buffer, img, x, y); }

void Cenario::Movimento()
{
    Mar m{x, y, v, RV};
    mover_mar(m);
    // Only y and RV come back from the step; x and v stay as the setters left them.
    y = m.y;
    RV = m.RV;
}
