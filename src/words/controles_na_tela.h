#ifndef CONTROLES_NA_TELA_H
#define CONTROLES_NA_TELA_H

#include <allegro.h>

#include "settings/opcoes.h"

// The credits screen's list of controls, written from the settings: the
// keys as bound and the pads in use, in the language in effect. Today's
// picture lists the default keys; it is written over only when the
// settings differ from the defaults in any way (keys, pads, language,
// --modern), so that the game without options stays as it was.
bool mostrar_controles(const Opcoes& o);

// Writes the list onto the credits background (800 x 600), over the part
// of its board that lists the default keys. Loads the glyph sheet if need
// be: throws ImagemInvalida, after telling the player, when it cannot.
void escrever_controles(BITMAP* fundo, const Opcoes& o, bool ingles);

#endif
