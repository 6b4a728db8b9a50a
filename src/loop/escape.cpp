/*
 * Naps 2 ms at a time while Escape stays down, giving up early when the program must leave.
 */
#include "loop/escape.h"

#include "input/entradas.h"
#include "platform/espera.h"
#include "settings/opcoes.h"

void esperar_esc_solto(Laco laco)
{
    using namespace std::chrono_literals;
    if (!opcoes().esc_uma_vez)
        return;
    while (acao(Acao::ESC) && !pedido_de_saida()) {
        cochilar(2ms);
        retomar_passada(laco);
    }
}
