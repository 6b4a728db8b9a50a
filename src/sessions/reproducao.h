#ifndef REPRODUCAO_H
#define REPRODUCAO_H

#include <string>
#include <vector>

#include "settings/ajustes.h"

#include "loop/status.h"
#include "settings/opcoes.h"

// --verify: reruns the session's logic with the game's own objects, headless
// (no display, no picture files, no waits), checks it against the file and
// prints one line: on stdout when it agrees, on stderr when not. Returns the
// exit status. Starts the library with no system driver.
int verificar_sessao(const std::string& caminho);

// --replay: plays the session back in the window with its recorded options
// and the command line's options of presentation over them (its pace unless
// --fps is given), and checks it as --verify does. Returns the exit status:
// 0 at the file's end, status_parada when the player stopped it.
int reproduzir_sessao(const std::string& caminho, const std::vector<Definicao>& linha);

#endif
