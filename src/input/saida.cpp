#include "input/saida.h"

#include <atomic>

#include "platform/sinais.h"

namespace {

// Lock-free, so that a signal handler on any thread may touch it.
std::atomic<bool> saida{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

bool saida_pedida() { return saida.load(std::memory_order_relaxed); }
void pedir_saida() { saida.store(true); }

void esquecer_saida()
{
    saida.store(false);
    esquecer_sinal();
}
