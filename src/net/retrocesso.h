#ifndef RETROCESSO_H
#define RETROCESSO_H

#include <array>
#include <cstdint>

// Rollback over any state that is a plain value and any step that needs
// only the state and both players' inputs of a pass.
//
// Each machine steps its own player's input at once and predicts the
// other's as unchanged since the last one it had. When the other's real
// input arrives and differs from what was predicted, the state saved before
// that pass is restored and the passes to the present are stepped again.
// Never more than `janela_de_passadas` passes are predicted: a machine that
// far ahead must wait (pode_avancar is false). Everything is in fixed rings:
// nothing grows with the length of the game or with what the peer sends.
constexpr int janela_de_passadas = 30;

// Both players' inputs of one pass, player 1's first.
using Entradas = std::array<std::uint8_t, 2>;

template <class Estado, class Passo>
class Retrocesso {
public:
    // `eu` is this machine's player: 0 for player 1 (the host), 1 for 2.
    Retrocesso(const Estado& inicio, int eu, Passo passo)
        : estado_(inicio), eu_(eu), passo_(passo)
    {
    }

    // The passes stepped so far: the next pass is numbered agora().
    std::uint32_t agora() const { return agora_; }
    // The passes of the other player's input had without a gap.
    std::uint32_t recebidas() const { return recebidas_; }
    // The passes both inputs are known of, from the start.
    std::uint32_t confirmadas() const { return recebidas_ < agora_ ? recebidas_ : agora_; }
    const Estado& estado() const { return estado_; }
    // Passes stepped again to mend predictions, in all.
    std::uint64_t refeitas() const { return refeitas_; }

    bool pode_avancar() const { return agora_ - confirmadas() < std::uint32_t(janela_de_passadas); }

    // Steps the next pass with this machine's input and the prediction.
    void avancar(std::uint8_t minha)
    {
        const std::uint32_t p = agora_;
        minhas_[p % anel_de_entradas] = minha;
        if (p >= recebidas_)
            delas_[p % anel_de_entradas] = ultima_();
        guardados_[p % anel] = estado_;
        passo_(estado_, entradas_(p));
        ++agora_;
    }

    // The other player's inputs from pass `primeira` on. Passes already had
    // are skipped; a run that leaves a gap, or reaches past what this
    // machine could predict, is refused (false) and changes nothing.
    // `refeitas` gets the passes stepped again.
    bool receber(std::uint32_t primeira, const std::uint8_t* bits, int quantas, int& refeitas)
    {
        refeitas = 0;
        if (quantas < 1 || primeira > recebidas_)
            return false;
        const std::uint64_t fim = std::uint64_t(primeira) + std::uint64_t(quantas);
        // The other machine never steps more than the window past what it had
        // of ours, and we have sent no more than agora_.
        if (fim > std::uint64_t(agora_) + janela_de_passadas)
            return false;
        std::uint32_t errada = agora_;
        for (std::uint64_t p = recebidas_; p < fim; ++p) {
            const std::uint8_t real = bits[p - primeira];
            if (p < agora_ && delas_[p % anel_de_entradas] != real && errada == agora_)
                errada = std::uint32_t(p);
            delas_[p % anel_de_entradas] = real;
        }
        recebidas_ = std::uint32_t(fim > recebidas_ ? fim : recebidas_);
        if (errada < agora_)
            refeitas = refazer_(errada);
        return true;
    }

    // Whether this machine's input of pass `p` is still kept for sending
    // again, and that input.
    bool guarda_minha(std::uint32_t p) const { return p < agora_ && agora_ - p <= std::uint32_t(anel_de_entradas); }
    std::uint8_t minha(std::uint32_t p) const { return minhas_[p % anel_de_entradas]; }

    // Both inputs of pass `p`, confirmed or predicted, while they are kept
    // (the window behind the present).
    Entradas entradas_de(std::uint32_t p) const { return entradas_(p); }

    // The state after `p` passes, while it is still kept (the last window's
    // worth); nullptr when not.
    const Estado* estado_apos(std::uint32_t p) const
    {
        if (p == agora_)
            return &estado_;
        if (p > agora_ || agora_ - p >= std::uint32_t(anel))
            return nullptr;
        return &guardados_[p % anel];
    }

private:
    // States for the window's passes; inputs for the window behind and
    // ahead, since the other machine may be that far either way.
    static constexpr int anel = janela_de_passadas + 2;
    static constexpr int anel_de_entradas = 2 * janela_de_passadas + 4;

    std::uint8_t ultima_() const { return recebidas_ ? delas_[(recebidas_ - 1) % anel_de_entradas] : 0; }

    Entradas entradas_(std::uint32_t p) const
    {
        Entradas e;
        e[eu_] = minhas_[p % anel_de_entradas];
        e[1 - eu_] = delas_[p % anel_de_entradas];
        return e;
    }

    int refazer_(std::uint32_t desde)
    {
        estado_ = guardados_[desde % anel];
        const std::uint8_t prevista = ultima_();
        for (std::uint32_t p = desde; p < agora_; ++p) {
            if (p >= recebidas_)
                delas_[p % anel_de_entradas] = prevista;
            guardados_[p % anel] = estado_;
            passo_(estado_, entradas_(p));
        }
        refeitas_ += agora_ - desde;
        return int(agora_ - desde);
    }

    Estado estado_;
    int eu_;
    Passo passo_;
    std::uint32_t agora_ = 0;
    std::uint32_t recebidas_ = 0;
    std::uint64_t refeitas_ = 0;
    std::array<std::uint8_t, anel_de_entradas> minhas_{};
    std::array<std::uint8_t, anel_de_entradas> delas_{};
    std::array<Estado, anel> guardados_{};
};

#endif
