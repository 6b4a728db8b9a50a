#ifndef COPIA_PARA_TELA_H
#define COPIA_PARA_TELA_H

#include <allegro.h>

// The whole back buffer to the screen, at the layout's scale and place.
void copiar_para_tela(BITMAP* buffer);

// The 800 x 600 buffer as an l x a picture at (x, y) of destino, each
// pixel of destino the mean of the buffer's pixels it covers, weighted by
// the area covered: edges stay sharp, and at a whole scale it is the exact
// enlargement. Falls back to the library's stretch_blit where that cannot
// be done (8-bit colours, depths that differ, a picture not whole on destino).
// With `mudou` (600 flags, the buffer rows changed since the last copy to
// the same place), the rows of destino made from none of them are left as
// they are.
void copiar_ajustado(BITMAP* buffer, BITMAP* destino, int x, int y, int l, int a,
                     const bool* mudou = nullptr);

#endif
