#ifndef ULTIMA_COPIA_H
#define ULTIMA_COPIA_H

#include <allegro.h>

// What the screen last got from the back buffer, kept so that a copy can
// leave alone the screen rows whose picture rows did not change: on most
// passes the sea stands still and only a boat's rows change.

// Marks in `mudou` the rows of the 800 x 600 buffer that differ from the
// last copy to `tela` (all of them when none is kept, or it went to another
// screen or a screen of another size), and keeps them for the next. Every
// 16th copy is whole all the same, so that whatever else draws on the
// screen (the library's pointer, for one) lasts 16 passes at most.
void linhas_mudadas(BITMAP* buffer, BITMAP* tela, bool mudou[600]);
// The library draws its pointer into the screen and, when the pointer
// moves, puts back what was under it, as it was before a copy that left
// it there: the rows under the pointer at this copy and at the last one
// (screen row `y` of a picture `altura` rows tall whose top is at `topo`)
// are marked changed too, so that what it put back lasts a pass at most.
void marcar_sob_o_ponteiro(int y, int topo, int altura, bool mudou[600]);
// The next copy is whole: a new mode or layout, or a screen drawn over.
void esquecer_ultima_copia();

#endif
