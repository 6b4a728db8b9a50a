#ifndef CORRIDA_DO_FANTASMA_H
#define CORRIDA_DO_FANTASMA_H

#include <cstddef>

#include "race_rules/fantasma.h"
#include "state/estado.h"

// A ghost sailing: its own race from the start of its course, stepped by
// the race's own pass with the ghost's commands, one at each pass the race
// beside it sails. It bars nothing and takes nothing from that race: it is
// only seen.
struct CorridaDoFantasma {
    Regata regata;
    Barco barcos[2];
    Mar mar;
    const Fantasma* fantasma = nullptr;
    std::size_t feitas = 0;

    explicit CorridaDoFantasma(const Fantasma& f);
    // One pass, with the next command (none after the last).
    void passo();
};

// The whole run stepped: true when it ends, with the file's last command,
// on the gates and points the file says.
bool conferir(const Fantasma& f);

#endif
