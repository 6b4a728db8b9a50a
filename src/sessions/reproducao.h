#ifndef REPRODUCAO_H
#define REPRODUCAO_H

#include <string>

#include "loop/status.h"
#include "settings/opcoes.h"

// --replay: plays the session back in the window at its recorded pace, or
// at `fps` when not 0, and checks it as --verify does. Returns the exit
// status: 0 at the file's end, or when the player stopped it.
int reproduzir_sessao(const std::string& caminho, int fps);

#endif
