#include "platform/espaco_da_janela.h"

#include <algorithm>

#include "platform/area_de_trabalho.h"

// The room a window has, the same on every system; the frame and whether
// there is a desktop are the system's (moldura_do_gerenciador.cpp).

namespace {

int lado(int v) { return std::max(0, v); }

} // namespace

void espaco_dentro(int w, int h, const Moldura& m, int& l, int& a)
{
    l = std::max(1, w - lado(m.esquerda) - lado(m.direita));
    a = std::max(1, h - lado(m.cima) - lado(m.baixo));
}

void limitar_a_area_de_trabalho(int& w, int& h)
{
    if (w <= 0 || !ha_desktop())
        return;
    int aw = 0, ah = 0;
    if (area_de_trabalho(aw, ah) && aw <= w && ah <= h) {
        w = aw;
        h = ah;
    }
}

void espaco_da_janela(int& w, int& h)
{
    if (w <= 0 || !ha_desktop())
        return;
    limitar_a_area_de_trabalho(w, h);
    espaco_dentro(w, h, moldura_do_gerenciador(), w, h);
}
