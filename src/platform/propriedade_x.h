#ifndef PROPRIEDADE_X_H
#define PROPRIEDADE_X_H

#include <X11/Xlib.h>

#include <vector>

// The 32-bit items of a window's property of the given type (CARDINAL,
// ATOM, WINDOW), at most `maximo` of them; none when the window has no such
// property, or one of another type or format. Called with the display
// locked.
std::vector<long> ler_propriedade(Display* x, ::Window w, Atom nome, Atom tipo, long maximo);

#endif
