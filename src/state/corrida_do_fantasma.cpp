/*
 * Sails a recorded run again through the race's own step, to show it or to check its claimed
 * result.
 */
#include "state/corrida_do_fantasma.h"

#include "state/passo_da_regata.h"

CorridaDoFantasma::CorridaDoFantasma(const Fantasma& f) : fantasma(&f)
{
    // Must come before largada, which keeps this flag through its reset and centres boat 0 by it.
    regata.sozinho = true;
    largada(regata, f.curso, barcos, mar);
}

void CorridaDoFantasma::passo()
{
    // Bit d holds direction d: 5 (binary 101) holds 0 and 2.
    const std::uint8_t lance = feitas < fantasma->lances.size() ? fantasma->lances[feitas] : 0;
    ++feitas;
    passo_da_regata(regata, barcos, mar, fantasma->centrado,
                    [&](int j, int d) { return j == 0 && (lance >> d & 1); });
}

bool conferir(const Fantasma& f)
{
    CorridaDoFantasma c(f);
    while (!c.regata.terminada && c.feitas < f.lances.size())
        c.passo();
    // Commands left over after the finish fail too.
    return c.regata.terminada && c.feitas == f.lances.size() &&
           c.regata.portas_tomadas[0] == f.portas && pontos_de_precisao(c.regata, 0) == f.pontos;
}
