#include "platform/area_de_trabalho.h"

#include <allegro.h>
#include <winalleg.h>

// The work area: the desktop less the task bar, as Windows says it.
bool area_de_trabalho(int& w, int& h)
{
    RECT r;
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0) && r.right > r.left && r.bottom > r.top) {
        w = r.right - r.left;
        h = r.bottom - r.top;
        return true;
    }
    if (get_desktop_resolution(&w, &h) == 0 && w > 0 && h > 0)
        return true;
    w = h = 0;
    return false;
}

// The frame Windows draws around the game's window: its outer size less the
// client area's.
void moldura_da_janela(int& w, int& h)
{
    w = h = 0;
    const HWND janela = win_get_window();
    RECT fora, dentro;
    if (janela && GetWindowRect(janela, &fora) && GetClientRect(janela, &dentro)) {
        w = (fora.right - fora.left) - (dentro.right - dentro.left);
        h = (fora.bottom - fora.top) - (dentro.bottom - dentro.top);
    }
}
