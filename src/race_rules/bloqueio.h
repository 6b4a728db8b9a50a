#ifndef BLOQUEIO_H
#define BLOQUEIO_H

#include "race_rules/caixa.h"
#include "race_rules/regata.h"

// A boat's four blocking flags.
struct Bloqueio {
    bool cima = false, baixo = false, direita = false, esquerda = false;
    bool operator==(const Bloqueio&) const = default;
    bool todos() const { return cima && baixo && direita && esquerda; }
};

// The boats' blocking, the one rule of free sailing and of a race: while the
// boxes (one pixel larger) touch, one horizontal and one vertical flag,
// chosen by where the other's left edge and top lie, are added to `atual`;
// once they do not, every flag is cleared.
Bloqueio contato_de_barcos(const Caixa& barco, Bloqueio atual, const Caixa& outro);
// This pass's own flags against the other boat: none when they do not touch.
Bloqueio contra_barco(const Caixa& barco, const Caixa& outro);
// A buoy bars only the side it touches: the axis on which the boxes
// overlap least, towards the buoy's middle.
Bloqueio contra_boia(const Caixa& barco, const Caixa& b);

// In a race the flags are this pass's own, the union over every obstacle
// the boat touches: none kept from the pass before, so that two boats
// pressed together are never both held still for good (no move can make
// them overlap in a race). A buoy never bars all four moves: then the last
// buoy's flag goes.
// `outro` is none when the boat sails alone.
Bloqueio bloquear(const Caixa& barco, const Caixa* outro, const Boias& boias);

#endif
