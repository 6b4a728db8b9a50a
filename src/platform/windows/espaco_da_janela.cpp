#include "platform/espaco_da_janela.h"

#include <allegro.h>
#include <winalleg.h>

#include "platform/area_de_trabalho.h"

void limitar_a_area_de_trabalho(int& w, int& h)
{
    if (w <= 0)
        return;
    int aw = 0, ah = 0;
    if (area_de_trabalho(aw, ah) && aw <= w && ah <= h) {
        w = aw;
        h = ah;
    }
}

// The frame of a fixed-size window with a title bar, as Windows would draw
// it (a window the size of the work area less this fits inside it).
Moldura moldura_do_gerenciador()
{
    RECT r = {0, 0, 320, 200};
    if (!AdjustWindowRectEx(&r, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0))
        return {};
    return {-r.left, r.right - 320, -r.top, r.bottom - 200};
}

void espaco_da_janela(int& w, int& h)
{
    if (w <= 0)
        return;
    limitar_a_area_de_trabalho(w, h);
    espaco_dentro(w, h, moldura_do_gerenciador(), w, h);
}
