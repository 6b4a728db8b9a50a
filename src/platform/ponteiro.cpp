#include "platform/ponteiro.h"

#include "platform/disposicao.h"

namespace {

// Rounds towards minus infinity, so that the black left of or above the
// picture is never taken for its first column or row.
int dividir(long long a, long long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

int para_imagem(int t, int origem, int escala, int tamanho, int lado)
{
    if (escala == 1 && origem == 0)
        return t;
    if (escala > 0)
        return dividir(t - origem, escala);
    return dividir((2LL * (t - origem) + 1) * lado, 2LL * tamanho);
}

int para_tela(int i, int origem, int escala, int tamanho, int lado)
{
    if (escala > 0)
        return origem + i * escala;
    // The first screen pixel s whose centre, (s + 1/2) * lado / tamanho,
    // is at i or past it.
    const long long n = 2LL * i * tamanho - lado, m = 2LL * lado;
    return origem + static_cast<int>(n >= 0 ? (n + m - 1) / m : -(-n / m));
}

} // namespace

int imagem_x(int t)
{
    const Disposicao& d = disposicao_atual();
    return para_imagem(t, d.x, d.escala, d.imagem_l, 800);
}

int imagem_y(int t)
{
    const Disposicao& d = disposicao_atual();
    return para_imagem(t, d.y, d.escala, d.imagem_h, 600);
}

int tela_x(int i)
{
    const Disposicao& d = disposicao_atual();
    return para_tela(i, d.x, d.escala, d.imagem_l, 800);
}

int tela_y(int i)
{
    const Disposicao& d = disposicao_atual();
    return para_tela(i, d.y, d.escala, d.imagem_h, 600);
}
