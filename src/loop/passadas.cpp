#include "loop/passadas.h"

#include "loop/escape.h"
#include "platform/espera.h"
#include "platform/latencia.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/tela.h"

namespace {

Mostrado depois_de_mostrar = nullptr;

} // namespace

void ao_mostrar(Mostrado f) { depois_de_mostrar = f; }

Passadas::Passadas(Laco l) : laco(l), ritmo(opcoes().fps) {}

void Passadas::comecar()
{
    comecar_passada(laco);
    // A switch that lost the screen ends the game the way the close button does.
    if (troca_permitida() && !vigiar_troca(troca_de_tela()))
        pedir_saida();
}

bool Passadas::seguir()
{
    comecar();
    return !sair_do_laco(esc);
}

bool Passadas::seguir(const std::function<bool(bool)>& sai)
{
    comecar();
    esc = sai(acao(Acao::ESC));
    return !esc && !pedido_de_saida();
}

void Passadas::mostrar(BITMAP* buffer)
{
    copiar_para_tela(buffer);
    if (depois_de_mostrar)
        depois_de_mostrar(laco);
    enviar_quadro();
    ritmo.esperar();
    ler_eventos();
}

void Passadas::encerrar()
{
    if (esc)
        esperar_esc_solto(laco);
    descansar(100);
}
