#ifndef TELA_DE_RECORDES_H
#define TELA_DE_RECORDES_H

#include <allegro.h>

// What the records screen writes over its board, each pass (`primeira` on
// the screen's first, when the records are read again): the program that
// has races sets it. None by default.
using DesenhoDosRecordes = void (*)(BITMAP* buffer, bool primeira);
void ao_mostrar_recordes(DesenhoDosRecordes f);
DesenhoDosRecordes desenho_dos_recordes();

#endif
