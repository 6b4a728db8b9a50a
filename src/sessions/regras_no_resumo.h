#ifndef REGRAS_NO_RESUMO_H
#define REGRAS_NO_RESUMO_H

#include <cstdint>
#include <string>

#include "settings/opcoes.h"

// What decides a race's result line without changing a pass: its pace
// (the time it prints) and who plays (a person, or the computer at a level:
// the records count by it). A race's recording stores its state summaries
// mixed with these, so that a header edited by hand no longer verifies; the
// summaries are not keyed, so a recording stays a claim all the same. Free
// sailing mixes nothing (0): its recordings are what they always were.
std::uint64_t mistura(const Opcoes& o);

// When a summary of a race's file differs from the pass's: the settings
// that would make it agree with the states as run (`marco` the stored low
// half, `resumo` the run's own), said for the player against the file's
// `o`; empty when no such settings exist, that is when the states
// themselves differ.
std::string regras_que_explicam(std::uint32_t marco, std::uint64_t resumo, const Opcoes& o);

#endif
