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

// A root menu's options in order: each one's hot zone, where its cursor is
// drawn, and what it does. The game's three; with races four.
enum class Escolha : unsigned char { JOGAR, RECORDES, CREDITOS, SAIR };
struct OpcaoDaRaiz {
    Zona zona;
    int cursor_x, cursor_y;
    Escolha escolha;
};
constexpr OpcaoDaRaiz opcoes_do_jogo[] = {
    {zonas_da_raiz[0], 153, 275, Escolha::JOGAR},
    {zonas_da_raiz[1], 90, 340, Escolha::CREDITOS},
    {zonas_da_raiz[2], 176, 403, Escolha::SAIR},
};
constexpr OpcaoDaRaiz opcoes_da_regata[] = {
    {{260, 534, 248, 294}, 150, 251, Escolha::JOGAR},
    {{230, 570, 306, 352}, 120, 309, Escolha::RECORDES},
    {{200, 603, 364, 410}, 90, 367, Escolha::CREDITOS},
    {{290, 481, 422, 468}, 180, 425, Escolha::SAIR},
};
struct OpcoesDaRaiz {
    const OpcaoDaRaiz* opcoes;
    short total;
};
constexpr OpcoesDaRaiz opcoes_da_raiz(bool regata)
{
    return regata ? OpcoesDaRaiz{opcoes_da_regata, 4} : OpcoesDaRaiz{opcoes_do_jogo, 3};
}

#endif
