#ifndef ESPERA_H
#define ESPERA_H

#include <chrono>

// The game's own waits: the root menu's rest after a step of its cursor, the
// rest after the play loop or the credits, the nap of the Escape wait. They
// call the library's rest() and the C++ sleep exactly as the loops always
// did, unless they are turned off, which only the rerun of a recorded
// session does: its passes follow the file, not the clock.
void descansar(unsigned int ms);
void cochilar(std::chrono::milliseconds tempo);
void ligar_esperas(bool ligadas);

#endif
