/*
 * Drives a loop's passes: seguir opens each, mostrar shows and paces it, encerrar winds up.
 */
#include "passos.h"

#include "escape.h"
#include "espera.h"
#include "opcoes.h"

Passos::Passos(Laco l) : laco(l), ritmo(opcoes().fps) {}

bool Passos::seguir()
{
    comecar_passo(laco);
    esc = acao(Acao::ESC);
    return !esc && !pedido_de_saida();
}

void Passos::mostrar(BITMAP* buffer)
{
    blit(buffer, screen, 0, 0, 0, 0, 800, 600);
    ritmo.esperar();
}

void Passos::encerrar()
{
    // Still as the last seguir left it.
    if (esc)
        esperar_esc_solto();
    descansar(100);
}
