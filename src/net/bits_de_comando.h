#ifndef BITS_DE_COMANDO_H
#define BITS_DE_COMANDO_H

#include <cstdint>

#include "input/comando.h"
#include "net/retrocesso.h"

// This machine's player as the bits a packet carries: either set of keys
// (player 1's or player 2's, as configured) or either pad steers, Escape
// or the request to leave (close button, signal) ends the game on both.
// Asked of the source in use, at the top of a pass.
std::uint8_t bits_desta_maquina();

// The command of a pass of the play loop from both players' bits: each
// player's directions from their own, Escape and Enter from either.
Comando comando_dos_bits(const Entradas& e);

#endif
