/*
 * Flips between the window and full screen once per key press. vigiar_troca sizes the target,
 * opens its layout and, if that is refused, reopens the one that was in force; the pointer is
 * hidden before the mode changes and shown again only once a screen is open.
 */
#include "platform/troca_de_tela.h"

#include <allegro.h>

#include <cstdio>
#include <string>

#include "platform/disposicao.h"
#include "platform/espaco_da_janela.h"
#include "platform/modo_grafico.h"
#include "platform/ponteiro.h"

namespace {

bool troca_pedida = false;
bool perdida = false;

} // namespace

bool troca_permitida()
{
    const PedidoDeTela& p = pedido_de_tela();
    return p.escala != 0 || p.cheia;
}

bool vigiar_troca(bool pedida)
{
    // Keys held for three passes give true, true, true, and only the first counts as a press.
    const bool nova_pressao = pedida && !troca_pedida;
    troca_pedida = pedida;
    if (!nova_pressao)
        return true;
    const Disposicao& atual = disposicao_atual();
    const bool para_cheia = !atual.cheia;
    const char* const destino = para_cheia ? "full screen" : "the window";
    int w = 0, h = 0;
    if (!tamanho_do_desktop(w, h) && para_cheia) {
        std::fprintf(stderr, "barcos: cannot switch to %s: the desktop's size is unknown\n",
                     destino);
        return true;
    }
    if (!para_cheia)
        espaco_da_janela(w, h);
    // A copy, since atual refers to the layout in effect, which opening another one changes.
    const Disposicao antes = atual;
    // The library puts the pointer in the middle of a new screen, over an
    // option of the root menu: it goes back to the same place of the picture.
    const int px = imagem_x(mouse_x), py = imagem_y(mouse_y);
    show_mouse(nullptr);
    if (!abrir(disposicao(para_cheia ? pedido_de_tela().escala : escala_da_janela(), para_cheia, w, h))) {
        // Copied before the second attempt, which can put its own reason in allegro_error.
        const std::string porque = allegro_error;
        if (!abrir(antes)) {
            std::fprintf(stderr, "barcos: cannot switch to %s (%s), nor go back: %s\n", destino,
                         porque.c_str(), allegro_error);
            perdida = true;
            return false;
        }
        std::fprintf(stderr, "barcos: cannot switch to %s: %s\n", destino, porque.c_str());
    }
    position_mouse(tela_x(px), tela_y(py));
    show_mouse(screen);
    return true;
}

bool tela_perdida() { return perdida; }
