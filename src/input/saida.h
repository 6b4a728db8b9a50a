#ifndef SAIDA_H
#define SAIDA_H

// The request to leave, made by the window's close button or by a signal.
// The loops read it where they read Escape. Safe from a signal handler and
// from the library's own thread.
bool saida_pedida();
void pedir_saida();
// Forgets a request to leave and the signal that made it; for tests.
void esquecer_saida();

#endif
