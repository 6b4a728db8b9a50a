#ifndef TROCA_DE_TELA_H
#define TROCA_DE_TELA_H

// Alt+Enter and F11 switch between the window and full screen: only when a
// scale or full screen was asked for.
bool troca_permitida();
// Called at the top of every pass with whether the switch's keys are held:
// switches once per press. A switch the library refuses leaves the screen
// as it was and says why on stderr. False when neither the new screen nor
// the old one could be set: there is no screen left, and the game must end.
bool vigiar_troca(bool pedida);
// Whether a switch has lost the screen so; nothing is copied to it since.
bool tela_perdida();

#endif
