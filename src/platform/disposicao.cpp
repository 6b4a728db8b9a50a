/*
 * Turns a scale option and the room available into a layout, and holds the one in effect. A layout
 * has either a whole scale or, through ajustar, a fitted size marked by escala 0; the size
 * functions read that mark, so the scale is settled before centring or window size.
 */
#include "platform/disposicao.h"

#include <algorithm>

#include "platform/ultima_copia.h"

namespace {

Disposicao atual;

// Fitted, unless the fit is a whole scale, whose exact copy is cheaper.
void ajustar(Disposicao& d, int w, int h)
{
    int l = 0, a = 0;
    tamanho_ajustado(w, h, l, a);
    // A room of 1600 x 1200 gives escala 2; 1920 x 1080 gives 1440 x 1080, which stays fitted.
    if (l % 800 == 0 && a == l / 800 * 600) {
        d.escala = l / 800;
        return;
    }
    d.escala = 0;
    d.imagem_l = l;
    d.imagem_h = a;
}

// At height 1080, scale 1 leaves 480, over the limit of 360; at 900 it leaves exactly 300, which
// passes.
bool sobra_demais(int escala, int h) { return h - 600 * escala > h / 3; }

} // namespace

int largura_da_imagem(const Disposicao& d) { return d.escala > 0 ? 800 * d.escala : d.imagem_l; }
int altura_da_imagem(const Disposicao& d) { return d.escala > 0 ? 600 * d.escala : d.imagem_h; }

int escala_que_cabe(int w, int h) { return std::max(1, std::min(w / 800, h / 600)); }

void tamanho_ajustado(int w, int h, int& l, int& a)
{
    // Heights a multiple of 3, so that the width is exactly 4:3.
    a = std::max(3, std::min(h, w * 3 / 4) / 3 * 3);
    l = a / 3 * 4;
}

Disposicao disposicao(int escala, bool cheia, int w, int h)
{
    const bool conhecido = w > 0 && h > 0;
    const int cabe = conhecido ? escala_que_cabe(w, h) : 1;
    Disposicao d;
    if (cheia) {
        d.cartao = GFX_AUTODETECT_FULLSCREEN;
        d.cheia = true;
        d.largura = w;
        d.altura = h;
        if (escala > 0)
            d.escala = std::min(escala, cabe);
        else if (escala == -2 || sobra_demais(cabe, h))
            ajustar(d, w, h);
        else
            d.escala = cabe;
        d.x = (w - largura_da_imagem(d)) / 2;
        d.y = (h - altura_da_imagem(d)) / 2;
        return d;
    }
    // Unlike full screen, a window keeps an explicit scale even beyond the room; with the room
    // unknown, auto and fit stay at 1.
    d.escala = escala > 0 ? escala : escala == -1 ? cabe : 1;
    if (conhecido && (escala == -2 || (escala == -1 && sobra_demais(cabe, h))))
        ajustar(d, w, h);
    d.largura = largura_da_imagem(d);
    d.altura = altura_da_imagem(d);
    return d;
}

const Disposicao& disposicao_atual() { return atual; }
void definir_disposicao(const Disposicao& d)
{
    // A new layout is drawn whole.
    atual = d;
    esquecer_ultima_copia();
}
