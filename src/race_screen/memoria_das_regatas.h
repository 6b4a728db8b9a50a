#ifndef MEMORIA_DAS_REGATAS_H
#define MEMORIA_DAS_REGATAS_H

#include <allegro.h>

#include "race_rules/recordes.h"

// What the race's screens remember through a run: this run's records (all
// there is when none are kept in a file), whether a fault of the records'
// files was told (once a run), and the records board's writing while its
// screen is open. The program makes one for the run and hands it to the
// race's hooks; a net game has its own.
struct MemoriaDasRegatas {
    MemoriaDasRegatas() = default;
    ~MemoriaDasRegatas()
    {
        if (quadro)
            destroy_bitmap(quadro);
    }
    MemoriaDasRegatas(const MemoriaDasRegatas&) = delete;
    MemoriaDasRegatas& operator=(const MemoriaDasRegatas&) = delete;

    Recordes desta_vez;
    bool avisado = false;
    BITMAP* quadro = nullptr; // on the mask colour
};

#endif
