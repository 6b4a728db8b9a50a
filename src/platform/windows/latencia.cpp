#include "platform/latencia.h"

#include <cstdio>

// --low-latency drives the X11 driver's internals: there is none on Windows.

void preparar_latencia(bool pedida, int)
{
    if (pedida)
        std::fputs("barcos: low latency works only on the X11 display driver; it is off\n", stderr);
}

void enviar_quadro() {}

void ler_eventos() {}
