#ifndef TELA_CHEIA_DO_GERENCIADOR_H
#define TELA_CHEIA_DO_GERENCIADOR_H

// Full screen the desktop's way: the game's own window, opened at the
// desktop's size, made full screen by the desktop (on X11 by a window
// manager that says it can, EWMH; on Windows a borderless window over the
// whole monitor), so that task bars and Alt+Tab know it.

// The desktop can do it.
bool gerenciador_faz_tela_cheia();
// Asks it of the window just opened; true once it is done.
bool pedir_tela_cheia();

#endif
