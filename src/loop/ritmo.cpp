/*
 * Paces a loop against a moving deadline: each wait sleeps until the current slot ends and sets
 * the end of the next one.
 */
#include "loop/ritmo.h"

#include "input/saida.h"
#include "platform/espera.h"

using namespace std::chrono_literals;

Sono proximo_sono(Relogio::time_point prazo, Relogio::time_point agora, Relogio::duration fatia)
{
    if (agora < prazo)
        return {prazo, prazo + fatia};
    return {agora, agora + fatia};
}

Ritmo::Ritmo(int fps)
{
    if (fps <= 0)
        return;
    // At 60 passes a second a slot is 16,666,666 ns, the fraction dropped.
    fatia = std::chrono::duration_cast<Relogio::duration>(std::chrono::nanoseconds(1s) / fps);
    prazo = Relogio::now() + fatia;
}

void Ritmo::esperar()
{
    if (fatia == Relogio::duration::zero())
        return;
    const Sono p = proximo_sono(prazo, Relogio::now(), fatia);
    prazo = p.prazo;
    // A request to leave cuts a long wait short.
    dormir_ate(p.acordar, saida_pedida);
}
