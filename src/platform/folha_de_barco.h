// The layout of a boat sheet (Objeto1b.bmp, Objeto2b.bmp), shared by the
// picture tool that paints it, the game that cuts its boats and the menu's
// cursor out of it, and the benchmarks: its size and where its four frames
// lie, in the sheet's own pixels. On the screen a boat is its frame at half
// size.
#ifndef FOLHA_DE_BARCO_H
#define FOLHA_DE_BARCO_H

namespace folha_de_barco {

struct Quadro {
    int x, y, l, h;
};

inline constexpr int folha_l = 703;
inline constexpr int folha_h = 359;

inline constexpr Quadro cima = {173, 5, 130, 354};
inline constexpr Quadro baixo = {11, 5, 130, 354};
inline constexpr Quadro direita = {348, 154, 354, 130};
inline constexpr Quadro esquerda = {349, 3, 354, 130};

} // namespace folha_de_barco

#endif
