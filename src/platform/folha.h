#ifndef FOLHA_H
#define FOLHA_H

// The layout of a boat sheet (Objeto1b.bmp, Objeto2b.bmp), in the sheet's
// own pixels: its size and where its four frames lie. The game cuts its
// boats and the menu's cursor out of it, the picture tools paint it so. On
// the screen a boat is its frame at half size.

struct QuadroDaFolha {
    int x, y, l, h;
};

constexpr int folha_largura = 703;
constexpr int folha_altura = 359;

constexpr QuadroDaFolha quadro_cima = {173, 5, 130, 354};
constexpr QuadroDaFolha quadro_baixo = {11, 5, 130, 354};
constexpr QuadroDaFolha quadro_direita = {348, 154, 354, 130};
constexpr QuadroDaFolha quadro_esquerda = {349, 3, 354, 130};

#endif
