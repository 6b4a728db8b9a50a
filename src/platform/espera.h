#ifndef ESPERA_H
#define ESPERA_H

#include <chrono>

// The waits of the game's loops, in one place: the root menu's rest after a
// step of its cursor, the rest after the play loop or the credits, the nap of
// the Escape wait, the pace's sleep. They call the library's rest() and the
// C++ sleep exactly as the loops always did, unless they are turned off,
// which the tests that run the loops headless do. (A net game also waits on
// its socket, in net/.)
void descansar(unsigned int ms);
void cochilar(std::chrono::milliseconds tempo);
// Sleeps until `fim`, in pieces of at most 50 ms, and stops early once
// `desistir` says so (a request to leave).
void dormir_ate(std::chrono::steady_clock::time_point fim, bool (*desistir)());
void ligar_esperas(bool ligadas);

#endif
