#include "platform/tela.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

Disposicao atual;
PedidoDeTela pedido;
bool perdida = false;
bool troca_pedida = false;

bool abrir(const Disposicao& d)
{
    if (set_gfx_mode(d.cartao, d.largura, d.altura, 0, 0) != 0)
        return false;
    atual = d;
    return true;
}

// The scale option for the window: full screen asked for with no scale
// leaves to the largest window that fits.
int escala_da_janela() { return pedido.escala == 0 && pedido.cheia ? -1 : pedido.escala; }

bool tamanho_do_desktop(int& w, int& h)
{
    if (get_desktop_resolution(&w, &h) == 0 && w > 0 && h > 0)
        return true;
    w = h = 0;
    return false;
}

// One row of the picture, each pixel repeated n times.
template <typename Pixel>
void ampliar(const unsigned char* origem, unsigned char* destino, int n)
{
    const Pixel* s = reinterpret_cast<const Pixel*>(origem);
    Pixel* d = reinterpret_cast<Pixel*>(destino);
    for (int x = 0; x < 800; ++x)
        for (int k = 0; k < n; ++k)
            *d++ = s[x];
}

void ampliar_24(const unsigned char* s, unsigned char* d, int n)
{
    for (int x = 0; x < 800; ++x, s += 3)
        for (int k = 0; k < n; ++k, d += 3)
            std::memcpy(d, s, 3);
}

// The scaled copy: each row of the buffer enlarged once, then written to the
// n rows of the screen it covers. Faster than the library's stretch_blit,
// which steps through every screen pixel: at 3x it lets the real window
// hold 200 passes a second, which stretch_blit did not.
void copiar_ampliado(BITMAP* buffer, const Disposicao& d)
{
    static std::vector<unsigned char> linha;
    const int n = d.escala;
    const int bytes = (bitmap_color_depth(buffer) + 7) / 8;
    const std::size_t tamanho = static_cast<std::size_t>(800) * n * bytes;
    if (linha.size() < tamanho)
        linha.resize(tamanho);
    acquire_bitmap(screen);
    for (int y = 0; y < 600; ++y) {
        const unsigned char* origem = buffer->line[y];
        switch (bytes) {
        case 1: ampliar<std::uint8_t>(origem, linha.data(), n); break;
        case 2: ampliar<std::uint16_t>(origem, linha.data(), n); break;
        case 3: ampliar_24(origem, linha.data(), n); break;
        default: ampliar<std::uint32_t>(origem, linha.data(), n); break;
        }
        for (int k = 0; k < n; ++k) {
            const uintptr_t destino = bmp_write_line(screen, d.y + y * n + k);
            std::memcpy(reinterpret_cast<unsigned char*>(destino) + d.x * bytes, linha.data(),
                        tamanho);
        }
    }
    bmp_unwrite_line(screen);
    release_bitmap(screen);
}

// Whether the enlarged picture lies whole on a screen of its own depth, as
// the copy above needs.
bool cabe_inteiro(BITMAP* buffer, const Disposicao& d)
{
    return bitmap_color_depth(buffer) == bitmap_color_depth(screen) && d.x >= 0 && d.y >= 0 &&
           d.x + 800 * d.escala <= screen->w && d.y + 600 * d.escala <= screen->h;
}

// Rounds towards minus infinity, so that the black left of or above the
// picture is never taken for its first column or row.
int dividir(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

int escala_que_cabe(int w, int h) { return std::max(1, std::min(w / 800, h / 600)); }

Disposicao disposicao(int escala, bool cheia, int w, int h)
{
    const bool conhecido = w > 0 && h > 0;
    const int cabe = conhecido ? escala_que_cabe(w, h) : 1;
    Disposicao d;
    if (cheia) {
        d.cartao = GFX_AUTODETECT_FULLSCREEN;
        d.cheia = true;
        d.escala = escala > 0 ? std::min(escala, cabe) : cabe;
        d.largura = w;
        d.altura = h;
        d.x = (w - 800 * d.escala) / 2;
        d.y = (h - 600 * d.escala) / 2;
        return d;
    }
    d.escala = escala > 0 ? escala : escala < 0 ? cabe : 1;
    d.largura = 800 * d.escala;
    d.altura = 600 * d.escala;
    return d;
}

const Disposicao& disposicao_atual() { return atual; }
void definir_disposicao(const Disposicao& d) { atual = d; }

bool abrir_tela(const PedidoDeTela& p)
{
    pedido = p;
    int w = 0, h = 0;
    if (p.escala < 0 || p.cheia)
        tamanho_do_desktop(w, h);
    if (p.cheia) {
        if (w > 0 && abrir(disposicao(p.escala, true, w, h)))
            return true;
        std::fprintf(stderr, "barcos: cannot fill the screen, a window instead: %s\n",
                     w > 0 ? allegro_error : "the desktop's size is unknown");
    }
    return abrir(disposicao(escala_da_janela(), false, w, h));
}

void copiar_para_tela(BITMAP* buffer)
{
    // What is left of the pass that lost the screen draws nowhere.
    if (perdida)
        return;
    const int n = atual.escala;
    if (n == 1)
        blit(buffer, screen, 0, 0, atual.x, atual.y, 800, 600);
    else if (cabe_inteiro(buffer, atual))
        copiar_ampliado(buffer, atual);
    else
        stretch_blit(buffer, screen, 0, 0, 800, 600, atual.x, atual.y, 800 * n, 600 * n);
}

int imagem_x(int tela_x)
{
    if (atual.escala == 1 && atual.x == 0)
        return tela_x;
    return dividir(tela_x - atual.x, atual.escala);
}

int imagem_y(int tela_y)
{
    if (atual.escala == 1 && atual.y == 0)
        return tela_y;
    return dividir(tela_y - atual.y, atual.escala);
}

bool troca_permitida() { return pedido.escala != 0 || pedido.cheia; }

bool vigiar_troca(bool pedida)
{
    const bool nova_pressao = pedida && !troca_pedida;
    troca_pedida = pedida;
    if (!nova_pressao)
        return true;
    const bool para_cheia = !atual.cheia;
    const char* const destino = para_cheia ? "full screen" : "the window";
    int w = 0, h = 0;
    if (!tamanho_do_desktop(w, h) && para_cheia) {
        std::fprintf(stderr, "barcos: cannot switch to %s: the desktop's size is unknown\n",
                     destino);
        return true;
    }
    const Disposicao antes = atual;
    // The library puts the pointer in the middle of a new screen, over an
    // option of the root menu: it goes back to the same place of the picture.
    const int px = imagem_x(mouse_x), py = imagem_y(mouse_y);
    show_mouse(nullptr);
    if (!abrir(disposicao(para_cheia ? pedido.escala : escala_da_janela(), para_cheia, w, h))) {
        const std::string porque = allegro_error;
        if (!abrir(antes)) {
            std::fprintf(stderr, "barcos: cannot switch to %s (%s), nor go back: %s\n", destino,
                         porque.c_str(), allegro_error);
            perdida = true;
            return false;
        }
        std::fprintf(stderr, "barcos: cannot switch to %s: %s\n", destino, porque.c_str());
    }
    position_mouse(atual.x + px * atual.escala, atual.y + py * atual.escala);
    show_mouse(screen);
    return true;
}

bool tela_perdida() { return perdida; }
