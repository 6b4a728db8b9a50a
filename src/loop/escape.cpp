#include "loop/escape.h"

#include "input/entradas.h"
#include "platform/espera.h"
#include "settings/opcoes.h"

bool sair_do_laco(bool& esc)
{
    esc = acao(Acao::ESC);
    return esc || pedido_de_saida();
}

void esperar_esc_solto()
{
    using namespace std::chrono_literals;
    if (!opcoes().esc_uma_vez)
        return;
    // No pass runs here: the source reads its pads again at every look, and
    // the request to leave (close button, signal) ends the wait within 2 ms.
    while (acao(Acao::ESC) && !pedido_de_saida()) {
        cochilar(2ms);
        reler_entradas();
    }
}
