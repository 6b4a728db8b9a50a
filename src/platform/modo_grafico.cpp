#include "platform/modo_grafico.h"

#include "platform/espaco_da_janela.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <vector>

#include "platform/area_de_trabalho.h"
#include "platform/tela_cheia_do_gerenciador.h"


namespace {

PedidoDeTela pedido;
// A replay's window: never larger than the desktop, its scale lowered.
bool no_desktop = false;
int escala_maxima = 0;

} // namespace

const PedidoDeTela& pedido_de_tela() { return pedido; }

bool abrir(const Disposicao& d)
{
    // Under --modern, full screen the desktop's way where a window manager
    // offers it: the game's own window, sized to the desktop and made full
    // screen by the manager, so that task bars and Alt+Tab know it. Else, or
    // if the manager does not do it, the library's full-screen driver.
    if (d.cheia && pedido.pelo_gerenciador && gerenciador_faz_tela_cheia()) {
        Disposicao janela = d;
        janela.cartao = GFX_AUTODETECT_WINDOWED;
        if (set_gfx_mode(janela.cartao, janela.largura, janela.altura, 0, 0) == 0) {
            if (pedir_tela_cheia()) {
                definir_disposicao(janela);
                return true;
            }
            std::fprintf(stderr, "barcos: the window manager did not make the window full screen; "
                                 "the library's full screen instead\n");
        }
    }
    if (set_gfx_mode(d.cartao, d.largura, d.altura, 0, 0) != 0)
        return false;
    definir_disposicao(d);
    return true;
}

int escala_da_janela()
{
    if (pedido.escala > 0 && escala_maxima > 0)
        return std::min(pedido.escala, escala_maxima);
    return pedido.escala == 0 && pedido.cheia ? -1 : pedido.escala;
}

namespace {

// A scale given that makes the window larger than the part of the desktop
// it may use: lowered for a replay, else only told. Said once, at the start.
void conferir_escala()
{
    const int escala = escala_da_janela();
    int w = 0, h = 0;
    if (escala <= 0 || !area_de_trabalho(w, h) || (800 * escala <= w && 600 * escala <= h))
        return;
    if (no_desktop && escala > 1) {
        escala_maxima = escala_que_cabe(w, h);
        std::fprintf(stderr,
                     "barcos: scale %d would make a window larger than the desktop (%d x %d): "
                     "scale %d instead\n",
                     escala, w, h, escala_maxima);
        return;
    }
    std::fprintf(stderr,
                 "barcos: the window (%d x %d at scale %d) is larger than the desktop's work "
                 "area (%d x %d); part of it is off the screen\n",
                 800 * escala, 600 * escala, escala, w, h);
}

// The widest frame a window manager is taken to draw.
constexpr int margem_da_moldura = 100;

// The same once the window is up, when the window manager's frame is known.
void conferir_moldura()
{
    const int escala = escala_da_janela();
    int w = 0, h = 0, fw = 0, fh = 0;
    if (escala <= 0 || disposicao_atual().cheia || !area_de_trabalho(w, h))
        return;
    // Only a window close to the area's edges can be pushed past them by a
    // frame; the window manager sets the frame's size as it takes the window
    // on, so it is waited for a little there.
    const bool cabia = 800 * escala <= w && 600 * escala <= h;
    if (!cabia || (800 * escala + margem_da_moldura < w && 600 * escala + margem_da_moldura < h))
        return;
    moldura_da_janela(fw, fh);
    for (int i = 0; i < 25 && !fw && !fh; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        moldura_da_janela(fw, fh);
    }
    if ((fw || fh) && (800 * escala + fw > w || 600 * escala + fh > h))
        std::fprintf(stderr,
                     "barcos: the window (%d x %d at scale %d) with its frame is larger than "
                     "the desktop's work area (%d x %d); part of it is off the screen\n",
                     800 * escala, 600 * escala, escala, w, h);
}

} // namespace

void limitar_ao_desktop(bool sim)
{
    no_desktop = sim;
    escala_maxima = 0;
}

bool tamanho_do_desktop(int& w, int& h)
{
    if (get_desktop_resolution(&w, &h) == 0 && w > 0 && h > 0)
        return true;
    w = h = 0;
    return false;
}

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
    espaco_da_janela(w, h);
    conferir_escala();
    if (!abrir(disposicao(escala_da_janela(), false, w, h)))
        return false;
    conferir_moldura();
    return true;
}
