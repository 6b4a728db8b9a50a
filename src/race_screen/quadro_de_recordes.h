#ifndef QUADRO_DE_RECORDES_H
#define QUADRO_DE_RECORDES_H

#include <allegro.h>

#include <string>
#include <vector>

#include "race_rules/recordes.h"
#include "race_screen/memoria_das_regatas.h"

// The lines the records screen shows, in the player's language: the races
// against each level of the computer, between two people, the courses'
// bests and the adapting computer's level.
std::vector<std::string> linhas_dos_recordes(const Recordes& r, bool ingles);

// The records screen's writing over its board: the lines above, written
// once when the screen opens (`primeira`) and copied every pass after.
// The records' lines over the board, written once each time its screen
// opens (`primeira`), kept in `m` while it stays open.
void desenhar_recordes(MemoriaDasRegatas& m, BITMAP* buffer, bool primeira);

#endif
