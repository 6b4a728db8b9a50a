#include "loop/contexto.h"

namespace {

// The one named global of the game's side: the specified classes' loops
// take no parameters.
Contexto* em_uso = nullptr;

} // namespace

Contexto& contexto()
{
    static Contexto padrao;
    return em_uso ? *em_uso : padrao;
}

EmUso::EmUso(Contexto& c) : antes(em_uso) { em_uso = &c; }

EmUso::~EmUso() { em_uso = antes; }
