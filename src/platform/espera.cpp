/*
 * Blocks the calling thread for the game's waits, behind one shared switch: while ligadas is
 * false, each wait returns at once.
 */
#include "platform/espera.h"

#include <allegro.h>

#include <algorithm>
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

void dormir_ate(std::chrono::steady_clock::time_point fim, bool (*desistir)())
{
    using namespace std::chrono_literals;
    if (!ligadas)
        return;
    auto agora = std::chrono::steady_clock::now();
    // When fim has already passed, desistir is not asked; otherwise it is asked before each piece
    // of sleep.
    while (agora < fim && !desistir()) {
        std::this_thread::sleep_until(std::min(fim, agora + 50ms));
        agora = std::chrono::steady_clock::now();
    }
}

void ligar_esperas(bool l) { ligadas = l; }
