#include "race_rules/curso.h"

#include <algorithm>

std::uint64_t Sorteio::proximo()
{
    std::uint64_t z = (estado += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Sorteio::entre(int minimo, int maximo)
{
    const auto n = static_cast<std::uint64_t>(maximo - minimo + 1);
    return minimo + static_cast<int>(proximo() % n);
}

Portas gerar_curso(int numero)
{
    Sorteio s(static_cast<std::uint64_t>(numero) * 0x2545f4914f6cdd1dull + 7);
    Portas p{};
    // The first gate shows just as the count-down ends; the next ones come
    // about one a second at the sea's pace, never more than a good sail
    // away from the one before.
    int distancia = 290;
    int centro = s.entre(200, 600);
    for (Porta& porta : p) {
        porta.distancia = distancia;
        porta.centro = static_cast<short>(centro);
        porta.vao = static_cast<short>(s.entre(96, 170));
        distancia += s.entre(380, 500);
        centro = std::clamp(centro + s.entre(-300, 300), 110, 690);
    }
    return p;
}

int curso_seguinte(int numero) { return numero >= maior_curso ? menor_curso : numero + 1; }
