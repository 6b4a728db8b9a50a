#ifndef PERGUNTAS_H
#define PERGUNTAS_H

// Every input the game reads, asked by what the game wants to know, of the
// source in use of the context in use (loop/contexto.h). The classes ask
// here and never know where an answer comes from: the live keyboard, mouse
// and pads by default, or another source (a recorded session, for
// example), which answers every question of a pass from one command.
//
// The live source with the default keys and no pads reads exactly the
// library's key[], mouse_x, mouse_y and mouse_b, one read per question, at
// the moment of the question. With --latched-clicks, a press of the left
// button that the library saw since the last pass of the root menu or the
// credits also counts as the button held, for the whole of that pass.

#include "input/acoes.h"
#include "input/fonte.h"

void comecar_passada(Laco laco);
// After a wait in the middle of a pass (the root menu's step of its cursor,
// the play loop or the credits it ran, the wait for Escape to be let go).
void retomar_passada(Laco laco);
bool acao(Acao a);
int ponteiro_x();
int ponteiro_y();
bool botao();
bool pedido_de_saida();

#endif
