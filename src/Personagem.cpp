#include "Personagem.h"

#include <algorithm>

#include "input/entradas.h"
#include "platform/folha_de_barco.h"
#include "settings/opcoes.h"

Personagem::Personagem()
{
    colisaocima = false;
    colisaobaixo = false;
    colisaodireita = false;
    colisaoesquerda = false;
    direcao = 1;
}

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
Personagem* Personagem::getoutro() { return outro; }
short Personagem::getdirecao() { return direcao; }
bool Personagem::getcolisaocima() { return colisaocima; }
bool Personagem::getcolisaobaixo() { return colisaobaixo; }
bool Personagem::getcolisaodireita() { return colisaodireita; }
bool Personagem::getcolisaoesquerda() { return colisaoesquerda; }

void Personagem::Desenha()
{
    // The sheet holds every frame at twice the size it has on the screen.
    masked_stretch_blit(img, buffer, sx, sy, 2 * l, 2 * h, x, y, l, h);
}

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

namespace {

enum Lance { NENHUM, CIMA, BAIXO, DIREITA, ESQUERDA };

struct Quadro {
    short sx, sy, l, h;
};

// A frame of the sheet as the boat shows it: its place, at half its size.
constexpr Quadro na_tela(const folha_de_barco::Quadro& q)
{
    return {static_cast<short>(q.x), static_cast<short>(q.y), static_cast<short>(q.l / 2),
            static_cast<short>(q.h / 2)};
}

// The four frames, in the order of the moves above.
constexpr Quadro quadros[] = {
    {0, 0, 0, 0}, // no move
    na_tela(folha_de_barco::cima),
    na_tela(folha_de_barco::baixo),
    na_tela(folha_de_barco::direita),
    na_tela(folha_de_barco::esquerda),
};

} // namespace

void Personagem::mover(const Direcoes& d)
{
    const bool centrado = opcoes().giro_centrado;
    // Bounds are judged on the frame the boat shows as it enters the pass.
    const struct {
        Acao acao;
        bool livre;
        Lance lance;
    } lances[] = {
        {d.cima, y > 0 && !colisaocima, CIMA},
        {d.baixo, y + h <= 599 && !colisaobaixo, BAIXO},
        {d.direita, x + l <= 799 && !colisaodireita, DIREITA},
        {d.esquerda, x > 0 && !colisaoesquerda, ESQUERDA},
    };
    // The first allowed move is the only one taken.
    for (const auto& c : lances) {
        if (!acao(c.acao) || !c.livre)
            continue;
        const bool vertical = c.lance == CIMA || c.lance == BAIXO;
        const bool gira = vertical ? direcao == 2 : direcao == 1;
        const Quadro& q = quadros[c.lance];
        int nx = x;
        int ny = y;
        if (gira && centrado) {
            // The middle stays: -56 on one axis and +56 on the other.
            nx += (l - q.l) / 2;
            ny += (h - q.h) / 2;
        } else if (gira && vertical) {
            // Turning keeps the middle line of the old frame: +56 on one axis.
            nx = static_cast<short>(x + (l / 2 - h / 2));
        } else if (gira) {
            ny = static_cast<short>(y + (h / 2 - l / 2));
        }
        switch (c.lance) {
        case CIMA: ny -= vy; break;
        case BAIXO: ny += vy; break;
        case DIREITA: nx += vx; break;
        default: nx -= vx; break;
        }
        if (gira && centrado) {
            // Just inside the window, and never onto the other boat.
            nx = std::max(0, std::min(nx, 800 - q.l));
            ny = std::max(0, std::min(ny, 600 - q.h));
            if (outro && nx < outro->getx() + outro->getl() && outro->getx() < nx + q.l &&
                ny < outro->gety() + outro->geth() && outro->gety() < ny + q.h)
                continue;
        }
        x = static_cast<short>(nx);
        y = static_cast<short>(ny);
        sx = q.sx;
        sy = q.sy;
        l = q.l;
        h = q.h;
        direcao = vertical ? 1 : 2;
        return;
    }
}

void Personagem::testecontato(Personagem* rival)
{
    // Boxes are closed ranges x..x+l and y..y+h, one pixel larger than the
    // boat on each axis, so boats side by side with no gap touch.
    const int ox = rival->getx();
    const int oy = rival->gety();
    const int oh = rival->geth();
    const int ol = rival->getl();
    const bool linhas = oy <= y + h && y <= oy + oh;
    const bool colunas = ox <= x + l && x <= ox + ol;

    if (x <= ox && ox <= x + l && linhas)
        colisaodireita = true;
    else if (ox <= x && x <= ox + ol && linhas)
        colisaoesquerda = true;

    if (oy <= y && y <= oy + oh && colunas) {
        colisaocima = true;
        return;
    }
    if (y <= oy && oy <= y + h && colunas) {
        colisaobaixo = true;
        return;
    }
    colisaocima = false;
    colisaobaixo = false;
    colisaodireita = false;
    colisaoesquerda = false;
}
