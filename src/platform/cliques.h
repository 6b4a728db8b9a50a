#ifndef CLIQUES_H
#define CLIQUES_H

// Presses of the mouse's left button as the library sees them, from its
// own input thread, so that a click whose press and release both fall
// between two passes is not lost. Only with --latched-clicks.
//
// The library's thread reads its mouse_callback whenever it likes, so the
// callback is handed over once, before install_mouse starts that thread
// calling it, and never written again: what turns it on and off is a flag.

// Before install_mouse: hands the library the callback below (once a
// process) and turns it on.
void instalar_cliques();
// Turns the callback off: it notes nothing until instalar_cliques again.
void remover_cliques();
// The library's mouse callback: notes a press of the left button, when on.
void anotar_clique(int flags);
// A press noted since the last call; forgets it.
bool clique_pendente();

#endif
