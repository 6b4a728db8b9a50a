#ifndef OPCOES_H
#define OPCOES_H

// The player's options, set once by main from the command line, and the
// request to leave, made by the window's close button or by a signal. The
// defaults are the game as it has always been: no pace, no close button,
// Escape read as a state.
struct Opcoes {
    int fps = 0;                 // at most this many passes a second; 0: as fast as it draws
    bool botao_fechar = false;   // the window's close button leaves the game
    bool esc_uma_vez = false;    // one press of Escape leaves one screen
};

const Opcoes& opcoes();
void definir_opcoes(const Opcoes& o);

// The loops read this where they read Escape. Safe from a signal handler and
// from the library's own thread.
bool saida_pedida();
void pedir_saida();
// Forgets a request to leave and the signal that made it; for tests.
void esquecer_saida();

// Replaces the handlers of SIGINT, SIGTERM and SIGHUP, the library's among
// them, with one that records the signal and asks the loops to leave; a
// second signal while leaving ends the program at once by that signal.
void instalar_sinais();
// The signal that asked to leave, or 0.
int sinal_recebido();
// If a signal asked to leave: shuts the library down and ends the program by
// that signal with its default action. Returns only when none did.
void terminar_pelo_sinal();

#endif
