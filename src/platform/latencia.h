#ifndef LATENCIA_H
#define LATENCIA_H

// The short way from a key to the screen (--low-latency). On the library's
// X11 driver a background thread reads the X events and sends the drawing
// to the X server every 10 ms or so, so a press waits for that cycle before
// the game sees it, and a picture copied to the screen waits for it again
// before it shows. With the option on, each pass sends its picture to the
// server right after its copy to the screen, and reads the X events that
// have come in right after the pace's wait, that is right before the next
// inputs of every loop: the play loop reads its moves there, the menus
// read theirs at the top of the next pass. Both through the library's own
// X11 functions, which take the library's X lock themselves, so its thread
// and the game's never use the X connection at once.
//
// Off until preparar_latencia turns it on: without the option, or on any
// other driver, nothing here calls the library.

// Once, after the library and the window are up: `pedida` is the option,
// `sistema` the id of the library's system driver (system_driver->id). On
// any driver but X11 the option stays off, and says so on stderr, once a
// run.
void preparar_latencia(bool pedida, int sistema);

// Right after a pass's copy to the screen: the picture to the X server.
void enviar_quadro();
// Right after the pace's wait: the X events that have come in.
void ler_eventos();

#endif
