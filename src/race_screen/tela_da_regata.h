#ifndef TELA_DA_REGATA_H
#define TELA_DA_REGATA_H

#include <allegro.h>

#include "race_rules/fantasma.h"
#include "race_rules/recordes.h"
#include "race_rules/regata.h"
#include "loop/contexto.h"
#include "race_screen/letreiros.h"
#include "race_screen/memoria_das_regatas.h"


// A finished race: its line on stdout, into the records when they are kept.
struct Anotada {
    int melhor = 0;           // the best on its course
    bool contra = false;      // against the computer: `totais` holds the person's races
    Recordes::Nivel totais;   // at the computer's level, this one counted
    // A run alone: the course's best before it (when `havia`), and whether
    // this one is the new best.
    bool havia = false;
    Recordes::Corrida antes;
    bool novo = false;
};

// What a race adds to the sea and the boats, drawn from its state alone:
// the buoys (under the boats), the heads-up and, once the race is over, the
// result screen with `melhor`, the best on its course (over the boats).
// Loads the buoys' sheet and the glyph sheet.
class PinturaDaRegata {
public:
    // `na_rede`: -1 on one machine; over the network 0 on the host, 1 on
    // the joining machine, whose result screens say what their keys do there.
    explicit PinturaDaRegata(int profundidade, int na_rede = -1);
    ~PinturaDaRegata();
    PinturaDaRegata(const PinturaDaRegata&) = delete;
    PinturaDaRegata& operator=(const PinturaDaRegata&) = delete;

    void boias(BITMAP* buffer, const Regata& r) const;
    // What the records said of the race once it finished.
    void placar(BITMAP* buffer, const Regata& r, const Anotada& anotada) const;

private:
    BITMAP* folha_;
    Letreiros letreiros_;
};

// A run alone is kept as the course's ghost when it is its new best; `esta`
// holds its commands (none: not kept, as over the network).
Anotada anotar_regata(MemoriaDasRegatas& m, const Regata& r, const Fantasma* esta = nullptr);
// The records to show: the file's when they are kept, else this run's.
Recordes recordes_para_mostrar(const MemoriaDasRegatas& m);

// The play loop of a race, in place of free sailing: the count-down, the
// race, its result screen, Enter for the next course, until Escape. A race
// left with Escape starts again on its own course at the next game; one
// finished, on the next course. Each finished race prints its result line
// on stdout and, when the records are kept, goes into the records file.
void correr_regatas(MemoriaDasRegatas& m, RostoDoJogo& jogo);

#endif
