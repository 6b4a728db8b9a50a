#include "platform/janela.h"

#include <allegro.h>
#include <xalleg.h>

// The library's X11 driver reads this XPM when it creates the window.
extern "C" void* allegro_icon;

namespace {

const char* const* icone = nullptr;

} // namespace

void usar_icone(const char* const* xpm) { icone = xpm; }

void preparar_janela(bool moderno)
{
    if (!moderno)
        return;
    // Both are read as the window is created.
    xwin_set_window_name("barcos", "Barcos");
    if (icone)
        allegro_icon = const_cast<char**>(icone);
}
