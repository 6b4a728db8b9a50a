#ifndef ESPACO_DA_JANELA_H
#define ESPACO_DA_JANELA_H

// The room a window has on the desktop: the window manager's work area (the
// desktop less its panels) less the frame the manager draws around a window.

// The frame's thickness on each side, in pixels (none without a manager).
struct Moldura {
    int esquerda = 0, direita = 0, cima = 0, baixo = 0;
};

// The largest inside a window may have in a work area of w x h with that
// frame around it; at least 1 x 1. A frame of a negative side counts as 0.
void espaco_dentro(int w, int h, const Moldura& m, int& l, int& a);

// The manager's work area on a desktop of w x h: w and h are left as they
// are when it publishes none, or one larger than the desktop.
void limitar_a_area_de_trabalho(int& w, int& h);

// The window is on a desktop: the X11 driver is up (on Windows, always).
bool ha_desktop();

// The frame the window manager puts around a window, asked of it
// (_NET_REQUEST_FRAME_EXTENTS, asked every 100 ms, a wait of at most half a
// second for the answer); none without a manager, or when it does not answer.
Moldura moldura_do_gerenciador();

// The room a window has on a desktop of w x h: the work area less the frame.
// Without X (w <= 0, or another system) w and h are left as they are.
void espaco_da_janela(int& w, int& h);

#endif
