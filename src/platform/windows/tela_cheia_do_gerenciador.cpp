#include "platform/tela_cheia_do_gerenciador.h"

#include <allegro.h>
#include <winalleg.h>

// Full screen on Windows: the game's window made borderless and laid over
// the whole monitor it is on.

bool gerenciador_faz_tela_cheia() { return true; }

bool pedir_tela_cheia()
{
    const HWND janela = win_get_window();
    if (!janela)
        return false;
    MONITORINFO m = {};
    m.cbSize = sizeof m;
    if (!GetMonitorInfoW(MonitorFromWindow(janela, MONITOR_DEFAULTTONEAREST), &m))
        return false;
    SetWindowLongPtrW(janela, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    const RECT& r = m.rcMonitor;
    return SetWindowPos(janela, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        SWP_FRAMECHANGED | SWP_SHOWWINDOW) != 0;
}
