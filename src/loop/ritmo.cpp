#include "loop/ritmo.h"

#include <algorithm>
#include <thread>

#include "loop/saida.h"

using namespace std::chrono_literals;

namespace {

// The longest sleep between two looks at the request to leave.
constexpr Relogio::duration vigia = 50ms;

} // namespace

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
    fatia = std::chrono::duration_cast<Relogio::duration>(std::chrono::nanoseconds(1s) / fps);
    prazo = Relogio::now() + fatia;
}

void Ritmo::esperar()
{
    if (fatia == Relogio::duration::zero())
        return;
    Relogio::time_point agora = Relogio::now();
    const Sono p = proximo_sono(prazo, agora, fatia);
    prazo = p.prazo;
    // In pieces no longer than vigia, so that a request to leave cuts a
    // long wait short.
    while (agora < p.acordar && !saida_pedida()) {
        std::this_thread::sleep_until(std::min(p.acordar, agora + vigia));
        agora = Relogio::now();
    }
}
