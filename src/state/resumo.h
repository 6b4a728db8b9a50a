#ifndef RESUMO_H
#define RESUMO_H

#include <cstdint>

#include "state/estado.h"

// The state folded into `antes` (FNV-1a over the fields as 16-bit units, in
// a fixed order):
// the loop of the last stretch, the menu's told option, both boats, the sea.
std::uint64_t resumo_do_estado(std::uint64_t antes, const Estado& e);
// Where a chain of resumo_do_estado starts.
constexpr std::uint64_t resumo_inicial = 14695981039346656037ull;

#endif
