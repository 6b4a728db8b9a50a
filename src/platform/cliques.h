#ifndef CLIQUES_H
#define CLIQUES_H

// Presses of the mouse's left button as the library sees them, from its
// own input thread, so that a click whose press and release both fall
// between two passes is not lost. Only with --latched-clicks.

// Hands the library the callback below; nothing until then.
void instalar_cliques();
// Takes the callback back.
void remover_cliques();
// The library's mouse callback: notes a press of the left button.
void anotar_clique(int flags);
// A press noted since the last call; forgets it.
bool clique_pendente();

#endif
