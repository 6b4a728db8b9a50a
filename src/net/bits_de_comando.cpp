#include "net/bits_de_comando.h"

#include "loop/perguntas.h"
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
    if (acao(Acao::PAUSA))
        bits |= B_PAUSA;
    return bits;
}

Comando comando_dos_bits(const Entradas& e)
{
    Comando c;
    for (int j = 0; j < 2; ++j)
        for (int d = 0; d < 4; ++d)
            c.jogador[j].direcao[d] = e[std::size_t(j)] & bits_das_direcoes[d];
    c.esc = (e[0] | e[1]) & B_ESC;
    // Only the host's Enter counts: it starts the next race on both.
    c.enter = e[0] & B_ENTER;
    // Either player's pause holds the race on both.
    c.pausa = (e[0] | e[1]) & B_PAUSA;
    return c;
}
