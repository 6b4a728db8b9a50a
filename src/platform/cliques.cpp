#include "platform/cliques.h"

#include <allegro.h>

#include <atomic>

namespace {

// Written by the loops' thread, read by the library's, and the other way.
std::atomic<bool> ligados{false};
std::atomic<bool> pressionado{false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

void instalar_cliques()
{
    pressionado.store(false);
    ligados.store(true);
    if (mouse_callback != anotar_clique)
        mouse_callback = anotar_clique;
}

void remover_cliques() { ligados.store(false); }

void anotar_clique(int flags)
{
    if ((flags & MOUSE_FLAG_LEFT_DOWN) && ligados.load())
        pressionado.store(true);
}

bool clique_pendente() { return pressionado.exchange(false); }
