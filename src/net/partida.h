#ifndef PARTIDA_H
#define PARTIDA_H

#include <cstdint>

#include "net/conferencia.h"
#include "net/enlace.h"
#include "net/retrocesso.h"

// A game between two machines, pass by pass: what arrives is read and
// checked, the rollback mends predictions, this machine's inputs go out
// (each packet with all the passes the peer has not confirmed), and the
// states' hashes are compared every few confirmed passes.
//
// `Resumir` hashes a state. The loop asks passo() once per pass; ESPERA means
// the window is full and the pass must be asked again after the wait.
// Inputs go out about 100 times a second whatever the pace: every pass up to
// --fps 100, every second pass up to 200, and so on.
inline int passadas_por_envio(int fps) { return fps > 100 ? (fps + 99) / 100 : 1; }

template <class Estado, class Passo, class Resumir>
class Partida {
public:
    Partida(Enlace& enlace, const Estado& inicio, int eu, Passo passo, Resumir resumir,
            int a_cada = 1)
        : enlace_(enlace), retro_(inicio, eu, passo), resumir_(resumir), a_cada_(a_cada < 1 ? 1 : a_cada),
          desde_(relogio_da_rede())
    {
    }

    enum Situacao { SEGUE, ESPERA, PERDIDO, DIVERGIU };

    Situacao passo(std::uint8_t minha)
    {
        // A difference found in what was read counts before the peer's
        // goodbye read after it.
        const bool lido = ler_();
        if (conferencia_.divergente())
            return DIVERGIU;
        if (!lido || parado_())
            return PERDIDO;
        if (!retro_.pode_avancar()) {
            enviar_();
            return ESPERA;
        }
        retro_.avancar(minha & bits_que_existem);
        if (retro_.agora() % std::uint32_t(a_cada_) == 0)
            enviar_();
        return SEGUE;
    }

    // After the last pass: keeps sending until the peer has this machine's
    // inputs up to `ate`, or `ms` have gone, so that it can confirm the same
    // end. False if the peer was lost first.
    bool terminar(std::uint32_t ate, int ms)
    {
        for (int i = 0; i < ms / 5 && delas_recebidas_ < ate; ++i) {
            enviar_();
            if (!ler_(5))
                return false;
        }
        return true;
    }

    // Our hash of the pass found to differ, at once and reliably: as this
    // machine leaves, the other learns the difference from it, not a lost peer.
    void enviar_resumo()
    {
        Pacote r;
        r.tipo = TipoDePacote::RESUMO;
        r.passada = conferencia_.divergente();
        if (!conferencia_.minha_de(r.passada, r.resumo))
            return;
        enlace_.enviar(r, true);
    }

    const Estado& estado() const { return retro_.estado(); }
    std::uint32_t agora() const { return retro_.agora(); }
    std::uint32_t confirmadas() const { return retro_.confirmadas(); }
    std::uint32_t recebidas() const { return retro_.recebidas(); }
    Entradas entradas_de(std::uint32_t p) const { return retro_.entradas_de(p); }
    const Estado* estado_apos(std::uint32_t p) const { return retro_.estado_apos(p); }
    std::uint32_t divergente() const { return conferencia_.divergente(); }
    // Passes this machine is ahead of the other, as both see it: positive
    // means slow down a little.
    int adiantamento() const { return adiantamento_; }
    std::uint64_t refeitas() const { return retro_.refeitas(); }
    int pior_retrocesso() const { return pior_; }
    // Packets that passed ENet but not our checks, or fell outside the window.
    std::uint64_t descartados() const { return enlace_.descartados() + fora_; }

private:
    // Reads everything that waits: all of it, but for a flood, of the peer's
    // packets or of anyone's datagrams, which is read for leitura_maxima_ms
    // in all. False when the peer is lost.
    bool ler_(int ms = 0)
    {
        Pacote p;
        const std::uint32_t ate = relogio_da_rede() + std::uint32_t(ms) + leitura_maxima_ms;
        for (bool primeiro = true; primeiro || std::int32_t(relogio_da_rede() - ate) < 0; primeiro = false) {
            const Enlace::Evento e = enlace_.servir(primeiro ? ms : 0, p, ate);
            if (e == Enlace::PERDIDO)
                return false;
            if (e == Enlace::NADA)
                break;
            usar_(p);
        }
        conferir_();
        return true;
    }

    // A peer whose packets bring no new pass both machines agree on, for
    // the silence limit, is lost however much it sends.
    bool parado_()
    {
        const std::uint32_t agora = relogio_da_rede();
        if (retro_.confirmadas() != confirmadas_vistas_) {
            confirmadas_vistas_ = retro_.confirmadas();
            desde_ = agora;
            return false;
        }
        return std::uint32_t(agora - desde_) > enlace_.limites().silencio_ms;
    }

    void usar_(const Pacote& p)
    {
        const std::uint32_t agora = retro_.agora();
        if (p.tipo == TipoDePacote::COMANDOS) {
            int refeitas = 0;
            // What the peer says it has of ours cannot be ahead of what we sent.
            if (p.recebidas > agora || !retro_.receber(p.primeira, p.bits, p.quantas, refeitas)) {
                ++fora_;
                return;
            }
            if (p.recebidas > delas_recebidas_)
                delas_recebidas_ = p.recebidas;
            if (refeitas > pior_)
                pior_ = refeitas;
            const std::uint32_t dela = p.primeira + p.quantas;
            if (dela >= dela_agora_) {
                dela_agora_ = dela;
                const int minha_vantagem = int(agora) - int(dela);
                const int vantagem_dela = int(dela) - int(p.recebidas);
                adiantamento_ = (minha_vantagem - vantagem_dela) / 2;
            }
        } else if (p.tipo == TipoDePacote::RESUMO) {
            if (!conferencia_.dela(p.passada, p.resumo, agora))
                ++fora_;
        } else {
            ++fora_;
        }
    }

    void conferir_()
    {
        while (proxima_ <= retro_.confirmadas()) {
            if (const Estado* e = retro_.estado_apos(proxima_))
                conferencia_.minha(proxima_, resumir_(*e));
            proxima_ += passadas_por_conferencia;
        }
    }

    void enviar_()
    {
        const std::uint32_t agora = retro_.agora();
        std::uint32_t primeira = delas_recebidas_;
        if (!retro_.guarda_minha(primeira) || primeira >= agora)
            primeira = agora ? agora - 1 : 0;
        if (agora == 0)
            return;
        Pacote p;
        p.tipo = TipoDePacote::COMANDOS;
        p.primeira = primeira;
        p.quantas = std::uint8_t(agora - primeira < max_passadas_por_pacote ? agora - primeira
                                                                           : max_passadas_por_pacote);
        for (int i = 0; i < p.quantas; ++i)
            p.bits[i] = retro_.minha(primeira + std::uint32_t(i));
        p.recebidas = retro_.recebidas();
        enlace_.enviar(p);
        // The last hash goes along every few packets: a lost one is sent again.
        if (conferencia_.ultima_passada() && ++envios_ % 4 == 0) {
            Pacote r;
            r.tipo = TipoDePacote::RESUMO;
            r.passada = conferencia_.ultima_passada();
            r.resumo = conferencia_.ultimo_resumo();
            enlace_.enviar(r);
        }
    }

    Enlace& enlace_;
    Retrocesso<Estado, Passo> retro_;
    Resumir resumir_;
    int a_cada_;
    Conferencia conferencia_;
    std::uint32_t proxima_ = passadas_por_conferencia;
    std::uint32_t delas_recebidas_ = 0; // our passes the peer has confirmed
    std::uint32_t dela_agora_ = 0;      // the peer's passes, as last told
    int adiantamento_ = 0;
    int pior_ = 0;
    std::uint64_t fora_ = 0;
    std::uint64_t envios_ = 0;
    std::uint32_t confirmadas_vistas_ = 0;
    std::uint32_t desde_; // when they last grew, or the game began
};

#endif
