#include "loop/passadas.h"

#include "platform/espera.h"
#include "platform/latencia.h"
#include "loop/contexto.h"
#include "input/saida.h"
#include "platform/tela.h"
#include "state/passo.h"

Passadas::Passadas(Laco l) : laco(l), ritmo(opcoes().fps) {}

void Passadas::comecar()
{
    comecar_passada(laco);
    // A switch that lost the screen ends the game the way the close button does.
    if (troca_permitida() && !vigiar_troca(troca_de_tela()))
        pedir_saida();
}

bool Passadas::seguir(Estado& e)
{
    comecar();
    return topo_do_passo(e, fonte_em_uso());
}

void Passadas::mostrar(BITMAP* buffer)
{
    copiar_para_tela(buffer);
    if (const Mostrado& depois = contexto().ao_mostrar)
        depois();
    enviar_quadro();
    ritmo.esperar();
    ler_eventos();
}

void Passadas::encerrar(Estado& e)
{
    using namespace std::chrono_literals;
    // No pass runs here: the stretch that saw Escape looks again at once,
    // then at every look the source reads on (the live one its pads again);
    // the request to leave ends the wait within 2 ms.
    if (e.esperando_esc) {
        resto_do_passo(e, fonte_em_uso());
        while (e.esperando_esc) {
            cochilar(2ms);
            retomar_passada(laco);
            resto_do_passo(e, fonte_em_uso());
        }
    }
    descansar(100);
}
