#ifndef FOLHA_DE_BOIAS_H
#define FOLHA_DE_BOIAS_H

// The buoys' picture ("Boias.bmp"), shared by the picture tool that paints
// it and the game that cuts it: four buoys side by side on the mask colour,
// one for a gate not taken, then taken by player 1, by player 2, by both.
struct Recorte {
    short x, y, l, h;
};

namespace folha_de_boias {

constexpr int lado = 20;
constexpr int largura = 4 * lado;
constexpr int altura = lado;

constexpr Recorte boia(int dono) { return {static_cast<short>(dono * lado), 0, lado, lado}; }

} // namespace folha_de_boias

#endif
