#include "net/jogo_dos_barcos.h"

#include <chrono>
#include <thread>

#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "net/bits_de_comando.h"
#include "net/gravacao_em_rede.h"
#include "race_screen/tela_da_regata.h"
#include "settings/opcoes.h"
#include "loop/contexto.h"
#include "state/passo.h"
#include "state/resumo.h"

namespace {

std::chrono::microseconds fatia()
{
    const int fps = opcoes().fps > 0 ? opcoes().fps : 200;
    return std::chrono::microseconds(1000000 / fps);
}

} // namespace

JogoDosBarcos::JogoDosBarcos(Jogo& jogo, Jogador& j1, Jogador2& j2, const Regras& regras,
                             GravacaoEmRede* gravacao, int eu)
    : jogo_(jogo), j1_(j1), j2_(j2), gravacao_(gravacao), inicio_(inicio_da_rede(regras)),
      mostrado_(inicio_), confirmado_(inicio_)
{
    if (regras.regata)
        pintura_ = std::make_unique<PinturaDaRegata>(bitmap_color_depth(jogo_.getbuffer()), eu);
}

JogoDosBarcos::~JogoDosBarcos() = default;

void JogoDosBarcos::confirmada(std::uint32_t, const Entradas& x)
{
    if (gravacao_)
        gravacao_->passada(x);
    // A race's end counts once both machines agree on it, never on a guess.
    const bool corria = !confirmado_.regata.terminada;
    passo(confirmado_, x);
    if (confirmado_.regras.regata && corria && confirmado_.regata.terminada)
        anotada_ = anotar_regata(regatas_, confirmado_.regata);
}

void JogoDosBarcos::passo(Estado& e, const Entradas& x) const
{
    if (!acabou(e))
        ::passo(e, comando_dos_bits(x));
}

std::uint64_t JogoDosBarcos::resumo(const Estado& e) const { return resumo_do_estado(resumo_inicial, e); }

std::uint8_t JogoDosBarcos::ler()
{
    // Escape is this machine's input, sent with the rest: no Escape rule.
    passadas_.comecar();
    return bits_desta_maquina();
}

void JogoDosBarcos::mostrar(const Estado& e, int adiante)
{
    mostrado_ = e;
    // What follows the passes shown (the race's sounds) reads the state
    // shown, as off the network.
    estado_em_curso() = e;
    jogo_.mostrarestado(e);
    jogo_.getcenario()->Desenha();
    if (pintura_)
        pintura_->boias(jogo_.getbuffer(), e.regata);
    j1_.Desenha();
    j2_.Desenha();
    if (pintura_)
        pintura_->placar(jogo_.getbuffer(), e.regata, anotada_);
    passadas_.mostrar(jogo_.getbuffer());
    clear_bitmap(jogo_.getbuffer());
    // Ahead of the other machine: a tenth of a pass more, until they agree.
    if (adiante > 1)
        std::this_thread::sleep_for(fatia() / 10);
}

void JogoDosBarcos::esperar() { std::this_thread::sleep_for(fatia()); }
