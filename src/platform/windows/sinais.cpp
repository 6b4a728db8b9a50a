#include "platform/sinais.h"

#include <allegro.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

// Windows has SIGINT (Ctrl+C in a console) and SIGTERM of the C library's
// own, no SIGHUP, and no sigaction: signal() instead, set again after each.

namespace {

std::atomic<int> sinal{0};
void (*pedir)() = nullptr;
constexpr int sinais[] = {SIGINT, SIGTERM};

void ao_sinal(int s)
{
    if (sinal.exchange(s) != 0) {
        std::signal(s, SIG_DFL);
        std::raise(s);
        return;
    }
    std::signal(s, ao_sinal);
    if (pedir)
        pedir();
}

} // namespace

void instalar_sinais(void (*pedir_saida)())
{
    pedir = pedir_saida;
    for (int s : sinais)
        std::signal(s, ao_sinal);
}

int sinal_recebido() { return sinal.load(); }

void esquecer_sinal() { sinal.store(0); }

void terminar_pelo_sinal()
{
    for (int s : sinais)
        std::signal(s, SIG_DFL);
    const int s = sinal.load();
    if (s == 0)
        return;
    allegro_exit();
    std::_Exit(128 + s);
}

void sem_sigpipe() {}
