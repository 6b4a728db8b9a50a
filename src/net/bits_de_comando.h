#ifndef BITS_DE_COMANDO_H
#define BITS_DE_COMANDO_H

#include <cstdint>

#include "input/entradas.h"
#include "net/retrocesso.h"

// This machine's player as the bits a packet carries: either set of keys
// (player 1's or player 2's, as configured) or either pad steers, Escape
// or the request to leave (close button, signal) ends the game on both.
// Asked of the source in use, at the top of a pass.
std::uint8_t bits_desta_maquina();

// The other way: a source that answers the game's questions from both
// players' bits of one pass, for the step of the play loop.
class FonteDeBits : public Fonte {
public:
    void definir(const Entradas& e) { entradas_ = e; }
    void passo(Laco) override {}
    bool acao(Acao a) override;
    int ponteiro_x() override { return 0; }
    int ponteiro_y() override { return 0; }
    bool botao() override { return false; }
    bool saida() override { return false; }

private:
    Entradas entradas_{};
};

#endif
