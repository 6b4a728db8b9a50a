#ifndef TELA_H
#define TELA_H

#include <allegro.h>

// The window: its size, the scale of the picture in it and where the
// picture lies, and the switch between the window and full screen. The
// game draws at 800 x 600 always; only the last copy of a pass and the
// pointer's place know of this module.
//
// With the defaults (no scale given, no full screen) the window is opened
// with the same call as always and the copy is the plain blit.

// Where the 800 x 600 picture lies on the library's screen: enlarged
// `escala` times, its top-left corner at (x, y). `cartao` and the size are
// what set_gfx_mode is asked for.
struct Disposicao {
    int cartao = GFX_AUTODETECT_WINDOWED;
    int largura = 800, altura = 600;
    int escala = 1;
    int x = 0, y = 0;
    bool cheia = false;
};

// The largest whole scale whose 800N x 600N picture fits in w x h, at least 1.
int escala_que_cabe(int w, int h);
// The layout for a scale option (1 to 8; 0 not given: 1; -1: auto) in a
// window or full screen, on a desktop of w x h (0 x 0: unknown).
Disposicao disposicao(int escala, bool cheia, int w, int h);

// The layout in effect, and its setter (the tests set one over a memory
// screen).
const Disposicao& disposicao_atual();
void definir_disposicao(const Disposicao& d);

// What the player asked of the screen: the scale option (1 to 8; 0 not
// given; -1 auto) and full screen.
struct PedidoDeTela {
    int escala = 0;
    bool cheia = false;
};

// Opens the screen asked for, and keeps the request for the switch below.
// Full screen that the library refuses is told on stderr and the window is
// opened instead. False when no mode could be set, with the library's
// reason in allegro_error.
bool abrir_tela(const PedidoDeTela& pedido);

// The whole back buffer to the screen, at the layout's scale and place.
void copiar_para_tela(BITMAP* buffer);

// The pointer's place on the screen, in the picture's coordinates (it may
// lie outside 0..799 x 0..599 on the black around the picture).
int imagem_x(int tela_x);
int imagem_y(int tela_y);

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
