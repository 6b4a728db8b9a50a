#ifndef FOLHA_DE_BOIAS_H
#define FOLHA_DE_BOIAS_H

// The buoys' picture ("Boias.bmp"), shared by the picture tool that paints
// it and the game that cuts it: four buoys side by side on the mask colour,
// one for a gate not taken, then taken by player 1, by player 2, by both;
// after them four small floats of the rope between a gate's buoys, in the
// same order, so that the two buoys read as one gate.
struct Recorte {
    short x, y, l, h;
};

namespace folha_de_boias {

constexpr int lado = 20;
constexpr int lado_da_boia_do_cabo = 6;
constexpr int largura = 4 * lado + 4 * (lado_da_boia_do_cabo + 2);
constexpr int altura = lado;
// A float every this many pixels along the rope.
constexpr int passo_do_cabo = 14;

constexpr Recorte boia(int dono) { return {static_cast<short>(dono * lado), 0, lado, lado}; }
constexpr Recorte boia_do_cabo(int dono)
{
    return {static_cast<short>(4 * lado + dono * (lado_da_boia_do_cabo + 2)), 0, lado_da_boia_do_cabo,
            lado_da_boia_do_cabo};
}

} // namespace folha_de_boias

#endif
