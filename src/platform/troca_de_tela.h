#ifndef TROCA_DE_TELA_H
#define TROCA_DE_TELA_H

// Alt+Enter and F11 switch between the window and full screen: only when a
// scale or full screen was asked for.
bool troca_permitida();
// Called at the top of every pass with whether the switch's keys are held:
// switches once per press. A switch the library refuses leaves the screen
// as it was and says why on stderr.
void vigiar_troca(bool pedida);

#endif
