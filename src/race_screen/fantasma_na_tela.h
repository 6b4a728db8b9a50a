#ifndef FANTASMA_NA_TELA_H
#define FANTASMA_NA_TELA_H

#include <allegro.h>

#include <cstdint>
#include <optional>

#include "race_rules/fantasma.h"
#include "state/corrida_do_fantasma.h"

// A run alone (--ghost) as it is sailed: this run's commands noted pass by
// pass, and the course's ghost, when one is kept, sailing beside it as a
// see-through boat that bars nothing. Reads the ghost's file at the start
// of each run; writes nothing.
class FantasmaNaTela {
public:
    FantasmaNaTela();
    ~FantasmaNaTela();
    FantasmaNaTela(const FantasmaNaTela&) = delete;
    FantasmaNaTela& operator=(const FantasmaNaTela&) = delete;

    // A run begins on the course: with `ler`, the ghost kept there sails
    // with it (a ghost that cannot is told once on stderr).
    void comecar(int curso, bool centrado, bool ler);
    // After a pass of the run: `passou` when the race's own pass ran (not
    // held by a pause), player 1 holding the directions of `lance`.
    void seguir(bool passou, std::uint8_t lance);
    // The ghost's boat, from player 1's sheet, while its run lasts.
    void desenhar(BITMAP* buffer, BITMAP* folha);

    const Fantasma& esta() const { return esta_; }

private:
    std::optional<Fantasma> melhor_;
    std::optional<CorridaDoFantasma> corrida_;
    Fantasma esta_;
    BITMAP* quadro_;
    BITMAP* palido_;              // the frame paled, for that frame of the sheet:
    short pintado_sx_ = -1, pintado_sy_ = -1;
};

#endif
