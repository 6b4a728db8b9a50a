#ifndef VERIFICACAO_H
#define VERIFICACAO_H

#include <string>

#include "state/sincronia.h"

// --verify: reruns the session's logic with the game's step, with no part
// of the library (no display, no pictures, no bitmap, no wait), checks it
// against the file and prints one line: on stdout when it agrees, on stderr
// when not. With `sincronia` (--sync-test) every pass is stepped twice, the
// second time from a restored copy of the state (`salvamento`), and the two
// compared. Returns the exit status.
int verificar_sessao(const std::string& caminho, bool sincronia = false,
                     const Salvamento& salvamento = salvamento_por_copia);

#endif
