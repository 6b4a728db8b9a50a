#include "platform/area_de_trabalho.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <vector>

#include "platform/propriedade_x.h"

namespace {

// Up to `n` longs of a CARDINAL property of window `w`; how many were read.
int cardinais(Window w, const char* nome, long* valores, int n)
{
    Display* d = _xwin.display;
    if (!d)
        return 0;
    XLOCK();
    const std::vector<long> v = ler_propriedade(d, w, XInternAtom(d, nome, True), XA_CARDINAL, n);
    XUNLOCK();
    for (std::size_t i = 0; i < v.size(); ++i)
        valores[i] = v[i];
    return static_cast<int>(v.size());
}

} // namespace

bool area_de_trabalho(int& w, int& h)
{
    long area[4] = {};
    if (_xwin.display && cardinais(DefaultRootWindow(_xwin.display), "_NET_WORKAREA", area, 4) == 4 &&
        area[2] > 0 && area[3] > 0) {
        w = static_cast<int>(area[2]);
        h = static_cast<int>(area[3]);
        return true;
    }
    if (get_desktop_resolution(&w, &h) == 0 && w > 0 && h > 0)
        return true;
    w = h = 0;
    return false;
}

void moldura_da_janela(int& w, int& h)
{
    long lados[4] = {};
    w = h = 0;
    // The library draws in a child of the window the window manager frames.
    const Window janela = _xwin.wm_window ? _xwin.wm_window : _xwin.window;
    if (janela && cardinais(janela, "_NET_FRAME_EXTENTS", lados, 4) == 4) {
        w = static_cast<int>(lados[0] + lados[1]);
        h = static_cast<int>(lados[2] + lados[3]);
    }
}
