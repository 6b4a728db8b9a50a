#include "platform/sinais.h"

#include <allegro.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <iterator>

namespace {

std::atomic<int> sinal{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int sinais[] = {SIGINT, SIGTERM, SIGHUP};

// Set before the handlers are, and only read by them after.
void (*pedir)() = nullptr;

void padrao(int s)
{
    struct sigaction a = {};
    a.sa_handler = SIG_DFL;
    sigemptyset(&a.sa_mask);
    sigaction(s, &a, nullptr);
}

void ao_sinal(int s)
{
    if (sinal.exchange(s) != 0) {
        // Already leaving: the player insists.
        padrao(s);
        raise(s);
        return;
    }
    if (pedir)
        pedir();
}

} // namespace

void instalar_sinais(void (*pedir_saida)())
{
    pedir = pedir_saida;
    struct sigaction a = {};
    a.sa_handler = ao_sinal;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (int s : sinais)
        sigaction(s, &a, nullptr);
}

int sinal_recebido() { return sinal.load(); }

void esquecer_sinal() { sinal.store(0); }

void terminar_pelo_sinal()
{
    // Defaults first: a signal after this point ends the program by itself
    // instead of setting a flag that nobody reads any more.
    for (int s : sinais)
        padrao(s);
    const int s = sinal.load();
    if (s == 0)
        return;
    allegro_exit();
    raise(s);
    std::_Exit(128 + s);
}



void sem_sigpipe()
{
    struct sigaction a = {};
    a.sa_handler = SIG_IGN;
    sigemptyset(&a.sa_mask);
    sigaction(SIGPIPE, &a, nullptr);
}
