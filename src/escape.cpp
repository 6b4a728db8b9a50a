#include "escape.h"

#include <chrono>
#include <thread>

#include "entradas.h"
#include "opcoes.h"
#include "saida.h"

void esperar_esc_solto()
{
    using namespace std::chrono_literals;
    if (!opcoes().esc_uma_vez)
        return;
    while (acao(Acao::ESC) && !saida_pedida())
        std::this_thread::sleep_for(2ms);
}
