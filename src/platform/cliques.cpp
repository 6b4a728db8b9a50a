#include "platform/cliques.h"

#include <allegro.h>

#include <atomic>

namespace {

// Written from the library's thread, read by the loops'.
std::atomic<bool> pressionado{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

void instalar_cliques()
{
    pressionado.store(false);
    mouse_callback = anotar_clique;
}

void remover_cliques() { mouse_callback = nullptr; }

void anotar_clique(int flags)
{
    if (flags & MOUSE_FLAG_LEFT_DOWN)
        pressionado.store(true);
}

bool clique_pendente() { return pressionado.exchange(false); }
