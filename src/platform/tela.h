#ifndef TELA_H
#define TELA_H

// The window: its size, the scale of the picture in it and where the
// picture lies, and the switch between the window and full screen. The
// game draws at 800 x 600 always; only the last copy of a pass and the
// pointer's place know of these modules.
//
// With the defaults (no scale given, no full screen) the window is opened
// with the same call as always and the copy is the plain blit.

#include "platform/copia_para_tela.h"
#include "platform/disposicao.h"
#include "platform/modo_grafico.h"
#include "platform/ponteiro.h"
#include "platform/troca_de_tela.h"

#endif
