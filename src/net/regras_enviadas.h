#ifndef REGRAS_ENVIADAS_H
#define REGRAS_ENVIADAS_H

#include <string>

#include "settings/opcoes.h"

// The host's rule settings as the welcome carries them, a short word each so
// that all of them fit its 32 bytes: "turn" centred turns, "ptr" the pointer
// on a move, "esc" Escape once, "race=N" a race from course N.
std::string regras_enviadas(const Opcoes& o);
// The joining machine plays by the host's rules: each of them is set from
// the text, a word it does not know is passed over, and a race's course out
// of range is course 1.
void usar_regras_enviadas(const std::string& texto, Opcoes& o);

#endif
