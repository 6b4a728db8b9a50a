#ifndef ESTADO_EM_REDE_H
#define ESTADO_EM_REDE_H

#include <cstdint>

class Cenario;
class Personagem;

// The play loop's state as a plain value, for rollback: both boats' fields
// and flags, the sea's, and whether Escape has ended the game.
struct Barco {
    short x, y, h, l, vx, vy, sx, sy, direcao;
    bool cima, baixo, direita, esquerda;
    bool operator==(const Barco&) const = default;
};

struct EstadoEmRede {
    Barco barco[2];
    short mar_x, mar_y, mar_v, mar_rv;
    bool acabou;
    bool operator==(const EstadoEmRede&) const = default;
};

EstadoEmRede salvar_estado(Personagem& j1, Personagem& j2, Cenario& mar);
void restaurar_estado(const EstadoEmRede& e, Personagem& j1, Personagem& j2, Cenario& mar);
// FNV-1a over the fields in a fixed order.
std::uint64_t resumo_em_rede(const EstadoEmRede& e);

#endif
