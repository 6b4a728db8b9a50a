#include "platform/janela.h"

#include <allegro.h>
#include <winalleg.h>

// On Windows the window's name is the library's title, and the icon is the
// program's own resource (barcos.rc), which the library's window class takes.

void usar_icone(const char* const*) {}

void preparar_janela(bool moderno)
{
    if (moderno)
        set_window_title("Barcos");
}
