/*
 * With esc_uma_vez set, holds the caller until Escape is released or leaving is requested.
 */
#include "escape.h"

#include "entradas.h"
#include "espera.h"
#include "opcoes.h"

void esperar_esc_solto()
{
    using namespace std::chrono_literals;
    if (!opcoes().esc_uma_vez)
        return;
    while (acao(Acao::ESC) && !pedido_de_saida())
        cochilar(2ms);
}
