/*
 * Folds the state of the game's logic into one 64-bit hash that starts from the previous summary,
 * so each summary depends on those before it. observar_estado sets the shared pointers and clears
 * the option, so an option is kept only if it is told after that call. resumo_do_estado reads them
 * and changes nothing.
 */
#include "sessions/estado.h"

#include <initializer_list>

#include "Cenario.h"
#include "Jogo.h"
#include "Personagem.h"

namespace {

Jogo* jogo = nullptr;
Personagem* barcos[2] = {nullptr, nullptr};
int opcao = 0;

struct Fnv {
    std::uint64_t h;
    void operator()(std::int64_t v)
    {
        auto u = static_cast<std::uint64_t>(v);
        // Eight bytes, low one first, whatever the field's own width: -1 folds as eight bytes of
        // 0xff.
        for (int i = 0; i < 8; ++i, u >>= 8) {
            h ^= u & 0xff;
            h *= 1099511628211ull;
        }
    }
};

} // namespace

void observar_estado(Jogo* j, Personagem* j1, Personagem* j2)
{
    jogo = j;
    barcos[0] = j1;
    barcos[1] = j2;
    // New objects: their menu has told nothing yet.
    opcao = 0;
}

void anotar_opcao(int o) { opcao = o; }
int opcao_anotada() { return opcao; }
Personagem* barco_observado(int i) { return barcos[i]; }

std::uint64_t resumo_do_estado(std::uint64_t antes, Laco laco)
{
    Fnv f{antes};
    f(static_cast<int>(laco));
    f(opcao);
    for (Personagem* p : barcos) {
        if (!p) {
            f(-1);
            continue;
        }
        for (const std::int64_t v : {p->getx(), p->gety(), p->geth(), p->getl(), p->getvx(),
                                     p->getvy(), p->getsx(), p->getsy(), p->getdirecao()})
            f(v);
        // The four flags share one value: with cima and direita at 1 and the others at 0, it is 1
        // | 4 = 5.
        f(p->getcolisaocima() | p->getcolisaobaixo() << 1 | p->getcolisaodireita() << 2 |
          p->getcolisaoesquerda() << 3);
    }
    if (Cenario* c = jogo ? jogo->getcenario() : nullptr) {
        for (const std::int64_t v : {c->getx(), c->gety(), c->getv(), c->getRV()})
            f(v);
    } else {
        f(-1);
    }
    return f.h;
}
