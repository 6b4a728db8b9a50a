#ifndef REGRAS_H
#define REGRAS_H

#include <algorithm>

#include "platform/folha_de_barco.h"
#include "race_rules/caixa.h"
#include "race_rules/regata.h"
#include "state/estado.h"

// The rules of the boats and the sea, on plain values. The classes and the
// step both run them: the classes with the answers of the source in use,
// the step with a command.

// Sets `b`'s blocking flags against the other boat's box.
void testar_contato(Barco& b, const Barco& outro);

// One pass of the sea's stop-and-go creep.
void mover_mar(Mar& m);

namespace regras_do_barco {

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

} // namespace regras_do_barco

// One pass of a player's steering: the first allowed move of up, down,
// right, left, turning the boat when it changes between upright and lying.
// `preso(d)` tells whether direction d (0 to 3, in that order) is held; it is
// asked in that order, and no further than the move taken. With a centred
// turn the boat never lands on `outro`; in a race no turn lands on one of
// the `boias` (nullptr outside a race).
template <typename Preso>
void mover_barco(Barco& b, const Barco* outro, bool centrado, const Boias* boias, Preso&& preso)
{
    using namespace regras_do_barco;
    // Bounds are judged on the frame the boat shows as it enters the pass.
    const struct {
        bool livre;
        Lance lance;
    } lances[] = {
        {b.y > 0 && !b.colisaocima, CIMA},
        {b.y + b.h <= 599 && !b.colisaobaixo, BAIXO},
        {b.x + b.l <= 799 && !b.colisaodireita, DIREITA},
        {b.x > 0 && !b.colisaoesquerda, ESQUERDA},
    };
    // The first allowed move is the only one taken.
    for (int d = 0; d < 4; ++d) {
        const auto& c = lances[d];
        if (!preso(d) || !c.livre)
            continue;
        const bool vertical = c.lance == CIMA || c.lance == BAIXO;
        const bool gira = vertical ? b.direcao == 2 : b.direcao == 1;
        const Quadro& q = quadros[c.lance];
        int nx = b.x;
        int ny = b.y;
        if (gira && centrado) {
            // The middle stays: -56 on one axis and +56 on the other.
            nx += (b.l - q.l) / 2;
            ny += (b.h - q.h) / 2;
        } else if (gira && vertical) {
            // Turning keeps the middle line of the old frame: +56 on one axis.
            nx = static_cast<short>(b.x + (b.l / 2 - b.h / 2));
        } else if (gira) {
            ny = static_cast<short>(b.y + (b.h / 2 - b.l / 2));
        }
        switch (c.lance) {
        case CIMA: ny -= b.vy; break;
        case BAIXO: ny += b.vy; break;
        case DIREITA: nx += b.vx; break;
        default: nx -= b.vx; break;
        }
        if (gira && centrado) {
            // Just inside the window, and never onto the other boat.
            nx = std::max(0, std::min(nx, 800 - q.l));
            ny = std::max(0, std::min(ny, 600 - q.h));
            if (outro && nx < outro->x + outro->l && outro->x < nx + q.l &&
                ny < outro->y + outro->h && outro->y < ny + q.h)
                continue;
        }
        if (boias) {
            // In a race a turn ends just inside the window, as a centred
            // one does; no move lands on the other boat, and no turn on a
            // buoy.
            if (gira) {
                nx = std::max(0, std::min(nx, 800 - q.l));
                ny = std::max(0, std::min(ny, 600 - q.h));
            }
            const Caixa nova{nx, ny, gira ? q.l : b.l, gira ? q.h : b.h};
            if (!na_janela(nova) || (outro && sobrepoe(nova, {outro->x, outro->y, outro->l, outro->h})))
                continue;
            bool sobre = false;
            for (int i = 0; gira && i < boias->total; ++i)
                sobre |= sobrepoe(nova, boias->caixas[i]);
            if (sobre)
                continue;
        }
        b.x = static_cast<short>(nx);
        b.y = static_cast<short>(ny);
        b.sx = q.sx;
        b.sy = q.sy;
        b.l = q.l;
        b.h = q.h;
        b.direcao = vertical ? 1 : 2;
        return;
    }
}

template <typename Preso>
void mover_barco(Barco& b, const Barco* outro, bool centrado, Preso&& preso)
{
    mover_barco(b, outro, centrado, nullptr, preso);
}

#endif
