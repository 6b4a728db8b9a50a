#include "platform/ultima_copia.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Ultima {
    std::vector<unsigned char> linhas; // the buffer's 600 rows, one after the other
    BITMAP* tela = nullptr;
    int largura = 0, altura = 0, profundidade = 0;
};
Ultima ultima;
int ponteiro_antes = -1000;
// Every this many copies one is whole.
constexpr int de_cada = 16;
int copias = 0;

// The picture rows of screen rows y - 32 to y + 32 (the pointer's picture
// is 32 rows at most, its focus anywhere in it).
void marcar_em_volta(int y, int topo, int altura, bool mudou[600])
{
    if (altura <= 0)
        return;
    const int de = std::max(0, (y - 32 - topo) * 600 / altura - 1);
    const int ate = std::min(599, (y + 32 - topo) * 600 / altura + 1);
    for (int r = de; r <= ate; ++r)
        mudou[r] = true;
}

} // namespace

void linhas_mudadas(BITMAP* buffer, BITMAP* tela, bool mudou[600])
{
    const int profundidade = bitmap_color_depth(buffer);
    const std::size_t por_linha = static_cast<std::size_t>(800) * ((profundidade + 7) / 8);
    copias = (copias + 1) % de_cada;
    const bool outra = copias == 0 || ultima.tela != tela || ultima.largura != tela->w ||
                       ultima.altura != tela->h || ultima.profundidade != profundidade ||
                       ultima.linhas.size() != 600 * por_linha;
    if (outra) {
        // Every row is copied below, so the kept rows need only the room.
        ultima.linhas.resize(600 * por_linha);
        ultima.tela = tela;
        ultima.largura = tela->w;
        ultima.altura = tela->h;
        ultima.profundidade = profundidade;
    }
    for (int y = 0; y < 600; ++y) {
        unsigned char* guardada = ultima.linhas.data() + y * por_linha;
        mudou[y] = outra || std::memcmp(guardada, buffer->line[y], por_linha) != 0;
        if (mudou[y])
            std::memcpy(guardada, buffer->line[y], por_linha);
    }
}

void marcar_sob_o_ponteiro(int y, int topo, int altura, bool mudou[600])
{
    marcar_em_volta(y, topo, altura, mudou);
    marcar_em_volta(ponteiro_antes, topo, altura, mudou);
    ponteiro_antes = y;
}

void esquecer_ultima_copia() { ultima.tela = nullptr; }
