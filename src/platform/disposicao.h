#ifndef DISPOSICAO_H
#define DISPOSICAO_H

#include <allegro.h>

// Where the 800 x 600 picture lies on the library's screen: enlarged
// `escala` times, its top-left corner at (x, y). `cartao` and the size are
// what set_gfx_mode is asked for. A picture fitted to the screen at no whole
// scale has escala 0 and its size on the screen in imagem_l x imagem_h.
struct Disposicao {
    int cartao = GFX_AUTODETECT_WINDOWED;
    int largura = 800, altura = 600;
    int escala = 1;
    int x = 0, y = 0;
    bool cheia = false;
    int imagem_l = 0, imagem_h = 0;
};

// The picture's size on the screen.
int largura_da_imagem(const Disposicao& d);
int altura_da_imagem(const Disposicao& d);

// The largest whole scale whose 800N x 600N picture fits in w x h, at least 1.
int escala_que_cabe(int w, int h);
// The largest 4:3 picture that fits in w x h.
void tamanho_ajustado(int w, int h, int& l, int& a);

// The layout for a scale option (1 to 8; 0 not given: 1; -1: auto; -2:
// fit) in a window or full screen; w x h is the desktop (full screen) or
// the room a window has on it (0 x 0: unknown). Auto, and full screen
// without a whole scale, fit the picture where the largest whole scale would
// leave more than a third of the height unused.
Disposicao disposicao(int escala, bool cheia, int w, int h);

// The layout in effect, and its setter (the tests set one over a memory
// screen).
const Disposicao& disposicao_atual();
void definir_disposicao(const Disposicao& d);

#endif
