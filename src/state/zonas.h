#ifndef ZONAS_H
#define ZONAS_H

// The menus' hot zones: screen rectangles, both ends of each range included.
// The bounds are tested in this order and the test stops at the first that
// fails.
struct Zona {
    int x1, x2, y1, y2;
};

constexpr Zona zonas_da_raiz[] = {
    {260, 534, 266, 320}, // option 1: play
    {200, 603, 335, 384}, // option 2: credits
    {290, 481, 402, 448}, // option 3: leave
};
constexpr Zona zona_de_voltar = {260, 524, 533, 575};

#endif
