/*
 * Holds a boat's place, speed, frame and blocking flags, and moves it in one of two ways.
 * Movimento changes x and y directly from player 1's actions, while mover and testecontato copy
 * the boat into a plain Barco, let the state rules work on the copy and write it back. Drawing
 * reads the same fields, so a move shows at the next Desenha.
 */
#include "Personagem.h"

#include "loop/perguntas.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "state/regras.h"

Personagem::Personagem()
{
    colisaocima = false;
    colisaobaixo = false;
    colisaodireita = false;
    colisaoesquerda = false;
    direcao = 1;
}

// Only the pointer is dropped: the boat destroys neither the sheet nor the buffer, so their
// release lies elsewhere.
Personagem::~Personagem() { buffer = nullptr; }

void Personagem::setimg(BITMAP* i) { img = i; }
BITMAP* Personagem::getimg() { return img; }
void Personagem::setbuffer(BITMAP* b) { buffer = b; }
void Personagem::setx(short v) { x = v; }
short Personagem::getx() { return x; }
void Personagem::sety(short v) { y = v; }
short Personagem::gety() { return y; }
void Personagem::seth(short v) { h = v; }
short Personagem::geth() { return h; }
void Personagem::setl(short v) { l = v; }
short Personagem::getl() { return l; }
void Personagem::setvx(short v) { vx = v; }
short Personagem::getvx() { return vx; }
void Personagem::setvy(short v) { vy = v; }
short Personagem::getvy() { return vy; }
void Personagem::setsx(short v) { sx = v; }
short Personagem::getsx() { return sx; }
void Personagem::setsy(short v) { sy = v; }
short Personagem::getsy() { return sy; }
void Personagem::setoutro(Personagem* o) { outro = o; }
short Personagem::getdirecao() { return direcao; }
bool Personagem::getcolisaocima() { return colisaocima; }
bool Personagem::getcolisaobaixo() { return colisaobaixo; }
bool Personagem::getcolisaodireita() { return colisaodireita; }
bool Personagem::getcolisaoesquerda() { return colisaoesquerda; }
void Personagem::setcolisoes(bool c, bool b, bool d, bool e)
{
    colisaocima = c;
    colisaobaixo = b;
    colisaodireita = d;
    colisaoesquerda = e;
}
void Personagem::setdirecao(short d) { direcao = d; }

void Personagem::Desenha()
{
    // The sheet holds every frame at twice the size it has on the screen.
    masked_stretch_blit(img, buffer, sx, sy, 2 * l, 2 * h, x, y, l, h);
}

// The four tests are independent, so up and right held together move the boat diagonally in one
// call. Limits are tested before the step: with h 100 and vy 1, a boat at y 499 still moves (599
// <= 599) and then stops at 500.
void Personagem::Movimento()
{
    if (acao(Acao::J1_CIMA) && y > 0 && !colisaocima)
        y = static_cast<short>(y - vy);
    if (acao(Acao::J1_BAIXO) && y + h <= 599 && !colisaobaixo)
        y = static_cast<short>(y + vy);
    if (acao(Acao::J1_DIREITA) && x + l <= 799 && !colisaodireita)
        x = static_cast<short>(x + vx);
    if (acao(Acao::J1_ESQUERDA) && x > 0 && !colisaoesquerda)
        x = static_cast<short>(x - vx);
}

Barco barco_de(Personagem& p)
{
    Barco b;
    b.x = p.getx();
    b.y = p.gety();
    b.h = p.geth();
    b.l = p.getl();
    b.vx = p.getvx();
    b.vy = p.getvy();
    b.sx = p.getsx();
    b.sy = p.getsy();
    b.direcao = p.getdirecao();
    b.colisaocima = p.getcolisaocima();
    b.colisaobaixo = p.getcolisaobaixo();
    b.colisaodireita = p.getcolisaodireita();
    b.colisaoesquerda = p.getcolisaoesquerda();
    return b;
}

// Must cover the same fields as barco_de: one missing here would lose its change whenever mover
// writes the boat back.
void pintar_barco(const Barco& b, Personagem& p)
{
    p.setx(b.x);
    p.sety(b.y);
    p.seth(b.h);
    p.setl(b.l);
    p.setvx(b.vx);
    p.setvy(b.vy);
    p.setsx(b.sx);
    p.setsy(b.sy);
    p.setdirecao(b.direcao);
    p.setcolisoes(b.colisaocima, b.colisaobaixo, b.colisaodireita, b.colisaoesquerda);
}

void Personagem::mover(const Direcoes& d)
{
    Barco b = barco_de(*this);
    Barco o;
    if (outro)
        o = barco_de(*outro);
    // The rule asks by index, so this order is fixed: 0 up, 1 down, 2 right, 3 left.
    const Acao dirs[] = {d.cima, d.baixo, d.direita, d.esquerda};
    // Each direction is asked as the rule comes to it, from the source in use.
    mover_barco(b, outro ? &o : nullptr, opcoes().giro_centrado,
                [&](int i) { return acao(dirs[i]); });
    pintar_barco(b, *this);
}

// alvo must not be null. It is passed as a copy, so only this boat's fields are written back.
void Personagem::testecontato(Personagem* alvo)
{
    Barco b = barco_de(*this);
    testar_contato(b, barco_de(*alvo));
    pintar_barco(b, *this);
}
