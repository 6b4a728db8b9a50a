#include "net/jogo_dos_barcos.h"

#include <chrono>
#include <thread>

#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "net/pacote.h"
#include "settings/opcoes.h"

namespace {

std::chrono::microseconds fatia()
{
    const int fps = opcoes().fps > 0 ? opcoes().fps : 200;
    return std::chrono::microseconds(1000000 / fps);
}

} // namespace

JogoDosBarcos::JogoDosBarcos(Jogo& jogo, Jogador& j1, Jogador2& j2)
    : jogo_(jogo), j1_(j1), j2_(j2), inicio_(salvar_estado(j1, j2, *jogo.getcenario())),
      mostrado_(inicio_)
{
}

void JogoDosBarcos::passo(Estado& e, const Entradas& x)
{
    if (e.acabou)
        return;
    if ((x[0] | x[1]) & B_ESC) {
        e.acabou = true;
        return;
    }
    Cenario& mar = *jogo_.getcenario();
    restaurar_estado(e, j1_, j2_, mar);
    fonte_.definir(x);
    usar_fonte(&fonte_);
    j1_.testecolisao(&j2_);
    j2_.testecolisao(&j1_);
    mar.Movimento();
    j1_.Movimento();
    j2_.Movimento();
    usar_fonte(nullptr);
    e = salvar_estado(j1_, j2_, mar);
}

std::uint8_t JogoDosBarcos::ler()
{
    comecar_passo(Laco::JOGO);
    return bits_desta_maquina();
}

void JogoDosBarcos::mostrar(const Estado& e, int adiante)
{
    mostrado_ = e;
    Cenario& mar = *jogo_.getcenario();
    restaurar_estado(e, j1_, j2_, mar);
    mar.Desenha();
    j1_.Desenha();
    j2_.Desenha();
    passos_.mostrar(jogo_.getbuffer());
    clear_bitmap(jogo_.getbuffer());
    // Ahead of the other machine: a tenth of a pass more, until they agree.
    if (adiante > 1)
        std::this_thread::sleep_for(fatia() / 10);
}

void JogoDosBarcos::esperar() { std::this_thread::sleep_for(fatia()); }
