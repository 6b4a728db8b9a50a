#include "Cenario.h"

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
    // 7 moving passes out of every 15; the remainder keeps the sign of RV.
    if (RV % 15 <= 6)
        y = static_cast<short>(y + v);
    // Once the top edge reaches -615 the picture jumps back one period.
    if (y >= -615)
        y = -1200;
    RV = static_cast<short>(RV + 1);
    if (RV > 999)
        RV = 0;
}
