/*
 * Forwards the game's input questions to the source in atual. troca_de_tela reads the keyboard
 * directly, so the screen can be switched whatever source is set.
 */
#include "input/entradas.h"

#include <allegro.h>

#include "input/ao_vivo.h"

namespace {

// Calling the function builds the live source on first use, whatever order globals are initialised
// in.
Fonte* atual = &fonte_ao_vivo();

} // namespace

void comecar_passada(Laco laco) { atual->passada(laco); }
void retomar_passada(Laco laco) { atual->trecho(laco); }
bool acao(Acao a) { return atual->acao(a); }
int ponteiro_x() { return atual->ponteiro_x(); }
int ponteiro_y() { return atual->ponteiro_y(); }
bool botao() { return atual->botao(); }
bool troca_de_tela() { return key[KEY_F11] || (key[KEY_ENTER] && alt_preso()); }
bool pedido_de_saida() { return atual->saida(); }

void usar_fonte(Fonte* f) { atual = f ? f : &fonte_ao_vivo(); }
