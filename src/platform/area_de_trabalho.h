#ifndef AREA_DE_TRABALHO_H
#define AREA_DE_TRABALHO_H

// The part of the desktop a window may use: the work area the window
// manager publishes (_NET_WORKAREA, the desktop less its panels), else the
// whole desktop. False when neither is known. Needs the library started on
// X11.
bool area_de_trabalho(int& w, int& h);

// The window manager's frame around the game's window (_NET_FRAME_EXTENTS):
// its width and height added together; 0 x 0 when there is none or it is
// not known yet.
void moldura_da_janela(int& w, int& h);

#endif
