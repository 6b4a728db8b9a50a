/*
 * Keeps one drawing hook, null until set; the last one set wins.
 */
#include "loop/tela_de_recordes.h"

namespace {

DesenhoDosRecordes desenho = nullptr;

} // namespace

void ao_mostrar_recordes(DesenhoDosRecordes f) { desenho = f; }

DesenhoDosRecordes desenho_dos_recordes() { return desenho; }
