#include "passos.h"

#include "escape.h"
#include "latencia.h"
#include "opcoes.h"
#include "saida.h"

Passos::Passos(Laco l) : laco(l), ritmo(opcoes().fps) {}

bool Passos::seguir()
{
    comecar_passo(laco);
    esc = acao(Acao::ESC);
    return !esc && !saida_pedida();
}

void Passos::mostrar(BITMAP* buffer)
{
    blit(buffer, screen, 0, 0, 0, 0, 800, 600);
    enviar_quadro();
    ritmo.esperar();
    ler_eventos();
}

void Passos::encerrar()
{
    if (esc)
        esperar_esc_solto();
    rest(100);
}
