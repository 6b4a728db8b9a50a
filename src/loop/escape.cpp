#include "loop/escape.h"

#include "input/entradas.h"
#include "platform/espera.h"
#include "settings/opcoes.h"

bool sair_do_laco(bool& esc)
{
    esc = acao(Acao::ESC);
    return esc || pedido_de_saida();
}

void esperar_esc_solto(Laco laco)
{
    using namespace std::chrono_literals;
    if (!opcoes().esc_uma_vez)
        return;
    // No pass runs here: at every look the source reads on (the live one
    // its pads again), and the request to leave (close button, signal) ends
    // the wait within 2 ms.
    while (acao(Acao::ESC) && !pedido_de_saida()) {
        cochilar(2ms);
        retomar_passada(laco);
    }
}
