#ifndef JANELA_H
#define JANELA_H

// The window's name for the desktop under --modern: the class barcos /
// Barcos and the game's own icon. Without --modern nothing here touches the
// library, and the window keeps the library's class and icon.

// The icon, as XPM lines; main hands over the one painted at build time.
void usar_icone(const char* const* xpm);

// Before allegro_init, which creates the window: the class and the icon,
// under --modern only.
void preparar_janela(bool moderno);

#endif
