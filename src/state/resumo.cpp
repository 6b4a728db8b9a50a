#include "state/resumo.h"

#include <initializer_list>

namespace {

// FNV-1a over the fields as 16-bit units: every field is a short or less.
struct Fnv {
    std::uint64_t h;
    void operator()(std::int64_t v)
    {
        h ^= static_cast<std::uint16_t>(v);
        h *= 1099511628211ull;
    }
};

} // namespace

std::uint64_t resumo_do_estado(std::uint64_t antes, const Estado& e)
{
    Fnv f{antes};
    f(static_cast<int>(e.laco));
    f(e.opcao_anotada);
    for (const Barco& b : e.barcos) {
        for (const std::int64_t v : {b.x, b.y, b.h, b.l, b.vx, b.vy, b.sx, b.sy, b.direcao})
            f(v);
        f(b.colisaocima | b.colisaobaixo << 1 | b.colisaodireita << 2 | b.colisaoesquerda << 3);
    }
    for (const std::int64_t v : {e.mar.x, e.mar.y, e.mar.v, e.mar.RV})
        f(v);
    // A race's state too; outside a race the summary is what it always was.
    if (e.regras.regata) {
        const Regata& r = e.regata;
        for (const std::int64_t v :
             {r.curso, r.percorrido, r.contagem, r.passadas, r.portas_tomadas[0], r.portas_tomadas[1],
              int(r.terminada), r.pausada | r.pausa_presa << 1 | r.perguntando << 2 | r.esc_preso << 3 | r.escolha_presa << 4})
            f(v);
        for (const std::uint8_t d : r.dono)
            f(d);
        for (const std::int64_t v :
             {r.serie.corridas, r.serie.feitas, r.serie.vitorias[0], r.serie.vitorias[1]})
            f(v);
        // Alone, the precision of each gate taken too.
        if (r.sozinho)
            for (const std::uint8_t p : r.precisao[0])
                f(p);
    }
    return f.h;
}
