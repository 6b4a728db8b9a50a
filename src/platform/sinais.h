#ifndef SINAIS_H
#define SINAIS_H

// SIGINT, SIGTERM and SIGHUP: each asks the loops to leave, and once the
// teardown has run the program ends by that signal.

// Replaces the handlers of the three signals, the library's among them,
// with one that records the signal and calls `pedir_saida`, which asks the
// loops to leave (it must be safe in a signal handler); a second signal
// while leaving ends the program at once by that signal.
void instalar_sinais(void (*pedir_saida)());
// The signal that asked to leave, or 0.
int sinal_recebido();
// Forgets the signal; for tests (esquecer_saida calls it).
void esquecer_sinal();
// Gives the three signals back their default actions, then, if one of them
// asked to leave, shuts the library down and ends the program by it. A
// signal that comes in while this runs is never lost: it either is seen
// here or ends the program itself. Returns only when none came.
void terminar_pelo_sinal();
// A write to a connection whose other end has gone (the lobby's) fails
// instead of ending the program with SIGPIPE. Windows has no such signal.
void sem_sigpipe();

#endif
