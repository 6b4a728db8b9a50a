#include "platform/latencia.h"

#include <allegro.h>

#include <cstdio>

// The library's X11 driver, built into the library on this platform. Each
// takes the driver's X lock itself. The first is declared by no installed
// header; the second by the library's internal Unix header, which this
// file does not need the rest of.
extern "C" void _xwin_flush_buffers(void);
extern "C" void _xwin_handle_input(void);

namespace {

bool ligada = false;
bool avisado = false;

} // namespace

void preparar_latencia(bool pedida, int sistema)
{
    ligada = pedida && sistema == SYSTEM_XWINDOWS;
    if (pedida && !ligada && !avisado) {
        std::fputs("barcos: low latency works only on the X11 display driver; it is off\n",
                   stderr);
        avisado = true;
    }
}

void enviar_quadro()
{
    if (ligada)
        _xwin_flush_buffers();
}

void ler_eventos()
{
    if (ligada)
        _xwin_handle_input();
}
