#include "net/bits_de_comando.h"

#include "net/pacote.h"

namespace {

// The bit of each player's direction, in the order of Direcoes.
constexpr std::uint8_t bits_das_direcoes[] = {B_CIMA, B_BAIXO, B_DIREITA, B_ESQUERDA};

} // namespace

std::uint8_t bits_desta_maquina()
{
    std::uint8_t bits = 0;
    const Direcoes jogadores[] = {direcoes_j1, direcoes_j2};
    for (const Direcoes& d : jogadores) {
        const Acao acoes[] = {d.cima, d.baixo, d.direita, d.esquerda};
        for (int i = 0; i < 4; ++i)
            if (acao(acoes[i]))
                bits |= bits_das_direcoes[i];
    }
    if (acao(Acao::ESC) || pedido_de_saida())
        bits |= B_ESC;
    if (acao(Acao::ENTER))
        bits |= B_ENTER;
    return bits;
}

bool FonteDeBits::acao(Acao a)
{
    const int i = static_cast<int>(a);
    if (i >= static_cast<int>(Acao::J1_CIMA)) {
        const int d = i - static_cast<int>(Acao::J1_CIMA);
        return entradas_[d / 4] & bits_das_direcoes[d % 4];
    }
    const std::uint8_t os_dois = entradas_[0] | entradas_[1];
    if (a == Acao::ESC)
        return os_dois & B_ESC;
    if (a == Acao::ENTER)
        return os_dois & B_ENTER;
    return false;
}
