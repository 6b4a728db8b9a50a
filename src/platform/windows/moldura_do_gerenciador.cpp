#include "platform/espaco_da_janela.h"

#include <allegro.h>
#include <winalleg.h>

// Windows' side: its frame, and a desktop always.

bool ha_desktop() { return true; }

// The frame of a fixed-size window with a title bar, as Windows would draw
// it (a window the size of the work area less this fits inside it).
Moldura moldura_do_gerenciador()
{
    RECT r = {0, 0, 320, 200};
    if (!AdjustWindowRectEx(&r, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0))
        return {};
    return {-r.left, r.right - 320, -r.top, r.bottom - 200};
}
