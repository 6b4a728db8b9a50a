#ifndef AO_VIVO_H
#define AO_VIVO_H

#include "input/fonte.h"

// The live source: the keyboard, the mouse and, when asked for, the pads,
// read at the moment of each question.
Fonte& fonte_ao_vivo();
// Alt or AltGr is held.
bool alt_preso();

#endif
