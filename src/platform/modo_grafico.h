#ifndef MODO_GRAFICO_H
#define MODO_GRAFICO_H

#include "platform/disposicao.h"

// What the player asked of the screen: the scale option (1 to 8; 0 not
// given; -1 auto), full screen, and full screen the desktop's way
// (through the window manager, --modern).
struct PedidoDeTela {
    int escala = 0;
    bool cheia = false;
    bool pelo_gerenciador = false;
};

// Opens the screen asked for, and keeps the request for the switch.
// Full screen that the library refuses is told on stderr and the window is
// opened instead. False when no mode could be set, with the library's
// reason in allegro_error.
bool abrir_tela(const PedidoDeTela& pedido);
// With a scale given, a window larger than the desktop's work area is told
// once on stderr as it opens; after limitar_ao_desktop(true) (a replay) its
// scale is lowered to the largest that fits instead, and that is told.
void limitar_ao_desktop(bool sim);

// The request abrir_tela keeps.
const PedidoDeTela& pedido_de_tela();

// Asks the library for the layout's mode; on success it is the layout in
// effect.
bool abrir(const Disposicao& d);

// The desktop's size; false, and 0 x 0, when the library cannot tell.
bool tamanho_do_desktop(int& w, int& h);

// The scale option for the window: full screen asked for with no scale
// leaves to the largest window that fits.
int escala_da_janela();

#endif
