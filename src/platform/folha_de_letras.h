// The glyph sheet's layout, shared by the picture tool that paints it and
// the game that reads it: which character each cell holds and how big the
// cells are. Cells run left to right, then top to bottom.
#ifndef FOLHA_DE_LETRAS_H
#define FOLHA_DE_LETRAS_H

#include <iterator>

namespace folha_de_letras {

// Characters by their Latin-1 code: capitals, digits, a few marks and the
// accented capitals Portuguese needs. The first cell, the space, is empty.
inline constexpr char32_t caracteres[] =
    U" ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;!?-+/()'\"%#*<>=_[]&@"
    U"\u00c1\u00c0\u00c2\u00c3\u00c9\u00ca\u00cd\u00d3\u00d4\u00d5\u00da\u00c7";
inline constexpr int quantos = static_cast<int>(std::size(caracteres)) - 1;

// The cell that shows `c`, small letters (plain and accented) as their
// capitals; -1 for a character the sheet lacks.
constexpr int celula_de(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        c -= 0x20;
    for (int i = 0; i < quantos; ++i)
        if (caracteres[i] == c)
            return i;
    return -1;
}

// A glyph is 8 x 10 pixels (two rows above the capitals for accents), with
// a one-pixel outline all round: 10 x 12 a cell.
inline constexpr int celula_l = 10;
inline constexpr int celula_h = 12;
inline constexpr int colunas = 16;
inline constexpr int linhas = (quantos + colunas - 1) / colunas;
inline constexpr int folha_l = colunas * celula_l;
inline constexpr int folha_h = linhas * celula_h;

// From one letter to the next: their outlines share a column.
inline constexpr int avanco = celula_l - 1;

// Letters are white, their outlines black, everything else the mask pink.
inline constexpr int tinta = 0xFFFFFF;
inline constexpr int contorno = 0x000000;
inline constexpr int fundo = 0xFF00FF;

} // namespace folha_de_letras

#endif
