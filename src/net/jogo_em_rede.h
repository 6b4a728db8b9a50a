#ifndef JOGO_EM_REDE_H
#define JOGO_EM_REDE_H

#include <cstdint>
#include <optional>
#include <string>

#include "loop/status.h"
#include "net/partida.h"

// The loop of a game between two machines, over any game that offers:
//   Estado                          a plain value, the state of the rules
//   Estado inicio()                 the start state, the same on both
//   void passo(Estado&, Entradas)   the rules of one pass, no library call
//   std::uint64_t resumo(Estado)    a hash of the state
//   bool acabou(Estado)             the state after the last pass
//   std::uint8_t ler()              this machine's input of the pass (bits)
//   void mostrar(const Estado&, int adiante)  draws the state and waits for
//                                   the pace, a little longer when this
//                                   machine is `adiante` passes ahead
//   void esperar()                  one pass's wait, when the window is full
//   void confirmada(std::uint32_t, Entradas)  each pass both machines
//                                   agree on, in order (for a recording)
// Escape is an input like any other: the game ends on both machines at the
// first confirmed pass whose state has ended. Once this machine has asked to
// leave (Escape, the close button, a signal), the other has the leave limit
// to agree on that end; after it this machine leaves alone, whatever arrives.
struct FimDaRede {
    int status = status_feito;
    std::string mensagem; // empty when the game ended as it should
    std::uint32_t passadas = 0;
    std::uint64_t resumo = 0; // the final state's hash, when the game ended
    std::uint64_t descartados = 0;
    std::uint64_t refeitas = 0; // passes stepped again
    int pior_retrocesso = 0;
};

template <class Jogo>
FimDaRede jogar_em_rede(Enlace& enlace, int eu, int fps, Jogo& jogo)
{
    using Estado = typename Jogo::Estado;
    auto passo = [&jogo](Estado& e, const Entradas& x) { jogo.passo(e, x); };
    auto resumo = [&jogo](const Estado& e) { return jogo.resumo(e); };
    Partida<Estado, decltype(passo), decltype(resumo)> partida(enlace, jogo.inicio(), eu, passo, resumo,
                                                               passadas_por_envio(fps));
    using P = decltype(partida);
    FimDaRede fim;
    std::uint32_t ditas = 0; // confirmed passes handed to the game
    std::optional<std::uint32_t> saida; // since this machine asked to leave
    for (;;) {
        const std::uint8_t minha = jogo.ler();
        if ((minha & B_ESC) && !saida)
            saida = relogio_da_rede();
        const auto s = partida.passo(minha);
        if (s == P::DIVERGIU) {
            partida.enviar_resumo();
            fim.status = status_divergente;
            fim.mensagem = "the two machines differ at pass " + std::to_string(partida.divergente());
            break;
        }
        const Estado* ultimo = nullptr;
        for (; ditas < partida.confirmadas() && !ultimo; ++ditas) {
            jogo.confirmada(ditas, partida.entradas_de(ditas));
            const Estado* e = partida.estado_apos(ditas + 1);
            if (e && jogo.acabou(*e))
                ultimo = e;
        }
        // A peer that ended first says goodbye: that is the end, not a loss,
        // once the last pass it sent has ended the game here too.
        if (ultimo) {
            // Both screens end on the same picture: the last pass's, not a
            // prediction past it.
            const Estado fim_do_jogo = *ultimo;
            fim.resumo = jogo.resumo(fim_do_jogo);
            jogo.mostrar(fim_do_jogo, 0);
            // The peer needs our passes up to this one to end here too.
            if (s != P::PERDIDO)
                partida.terminar(ditas, 1000);
            break;
        }
        if (s == P::PERDIDO) {
            fim.status = status_perdido;
            fim.mensagem = "the other machine was lost: nothing new from it for " +
                           std::to_string((enlace.limites().silencio_ms + 500) / 1000) + " s";
            break;
        }
        if (saida && std::uint32_t(relogio_da_rede() - *saida) > enlace.limites().saida_ms) {
            fim.status = status_perdido;
            fim.mensagem = "the other machine did not answer the end of the game: left alone";
            break;
        }
        if (s == P::ESPERA)
            jogo.esperar();
        else
            jogo.mostrar(partida.estado(), partida.adiantamento());
    }
    fim.passadas = ditas;
    fim.descartados = partida.descartados();
    fim.refeitas = partida.refeitas();
    fim.pior_retrocesso = partida.pior_retrocesso();
    return fim;
}

#endif
