#ifndef PASSO_H
#define PASSO_H

#include "input/comando.h"
#include "input/fonte.h"
#include "state/estado.h"

// The game's step: one stretch of a pass of whichever screen runs, from the
// place where the last one stopped to the place where the next command is
// taken (the top of the next pass, or a wait in the middle of this one). The
// rules only: no drawing, no wait, no library call. Nothing happens once the
// root menu has been left.
//
// Every mode runs it: a verify, a sync test, network play and --simulate
// with a command, the loops of live play and of a replay in two phases
// around their picture, asking the source in use each question at the
// moment the rules come to it, in the order the screens' passes ask them.
void passo(Estado& e, const Comando& c);

// Whether the stretch that begins is the top of a pass, whose first phase
// the loops run before they draw.
bool no_topo(const Estado& e);
// The top of a pass (Escape, the request to leave) with the source `f`:
// false when the screen ends there (or starts waiting for Escape to be let
// go), so that nothing of the pass is drawn.
bool topo_do_passo(Estado& e, Fonte& f);
// The rest of the stretch with the source `f`: after the top's test, or the
// whole stretch when it does not begin at a top. True when a race's own
// pass ran (a ghost steps with it); `lance` gets player 1's directions that
// were asked and held (a ghost's command).
bool resto_do_passo(Estado& e, Fonte& f, unsigned char* lance = nullptr);

// A screen starts as the root menu starts it (a game in a race from its
// race's start): the play loop or the credits run by themselves, without
// the menu's step, are entered so.
void entrar_na_tela(Estado& e, Tela t);

#ifndef NDEBUG
// How many phases or stretches of the step have run: a debug build's
// witness that every pass of every loop runs it.
unsigned long passos_dados();
#endif

#endif
