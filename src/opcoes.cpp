/*
 * Keeps the options and two atomics: the leave flag, which loops poll, and the signal behind it.
 * The handler only records; terminar_pelo_sinal later ends the process by that signal.
 */
#include "opcoes.h"

#include <allegro.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace {

Opcoes atuais;

// Lock-free, so that a signal handler on any thread may touch them.
std::atomic<bool> saida{false};
std::atomic<int> sinal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

constexpr int sinais[] = {SIGINT, SIGTERM, SIGHUP};

void padrao(int s)
{
    struct sigaction a = {};
    a.sa_handler = SIG_DFL;
    sigemptyset(&a.sa_mask);
    sigaction(s, &a, nullptr);
}

void ao_sinal(int s)
{
    // Stores s and fetches the earlier signal in one step: SIGINT, then SIGTERM, ends by SIGTERM.
    if (sinal.exchange(s) != 0) {
        // Already leaving: the player insists.
        padrao(s);
        // s stays blocked while its handler runs, so this takes effect on return.
        raise(s);
        return;
    }
    saida.store(true);
}

} // namespace

const Opcoes& opcoes() { return atuais; }
void definir_opcoes(const Opcoes& o) { atuais = o; }

bool saida_pedida() { return saida.load(std::memory_order_relaxed); }
void pedir_saida() { saida.store(true); }

void esquecer_saida()
{
    saida.store(false);
    sinal.store(0);
}

void instalar_sinais()
{
    struct sigaction a = {};
    a.sa_handler = ao_sinal;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (int s : sinais)
        sigaction(s, &a, nullptr);
}

int sinal_recebido() { return sinal.load(); }

void terminar_pelo_sinal()
{
    const int s = sinal.load();
    if (s == 0)
        return;
    allegro_exit();
    padrao(s);
    raise(s);
    // Reached only if the raise did not kill, as when s is blocked; SIGTERM (15) gives 143.
    std::_Exit(128 + s);
}
