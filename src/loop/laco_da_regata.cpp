/*
 * Keeps one program-wide pointer to the race loop, null until set.
 */
#include "loop/laco_da_regata.h"

namespace {

LacoDaRegata laco = nullptr;

} // namespace

void ao_correr(LacoDaRegata f) { laco = f; }

LacoDaRegata laco_da_regata() { return laco; }
