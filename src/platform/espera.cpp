#include "platform/espera.h"

#include <allegro.h>

#include <thread>

namespace {

bool ligadas = true;

} // namespace

void descansar(unsigned int ms)
{
    if (ligadas)
        rest(ms);
}

void cochilar(std::chrono::milliseconds tempo)
{
    if (ligadas)
        std::this_thread::sleep_for(tempo);
}

void ligar_esperas(bool l) { ligadas = l; }
