#ifndef REPRODUCAO_H
#define REPRODUCAO_H

#include <string>
#include <vector>

#include "settings/ajustes.h"

#include "loop/status.h"
#include "settings/opcoes.h"

// --replay: plays the session back in the window with its recorded options
// and the command line's options of presentation over them (its pace unless
// --fps is given), and checks it as --verify does. Returns the exit status:
// 0 at the file's end, status_parada when the player stopped it.
int reproduzir_sessao(const std::string& caminho, const std::vector<Definicao>& linha);

#endif
