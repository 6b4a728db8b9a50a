#ifndef FOLHA_H
#define FOLHA_H

// The race's picture: one sheet ("Regata.bmp", its English twin
// "Regata-en.bmp") of digits, buoys, the count-down and words, every piece
// in its own rectangle on the mask colour. The picture tool paints by this
// table and the game cuts by it.
struct Recorte {
    short x, y, l, h;
};

namespace folha {

constexpr int largura = 680;
constexpr int altura = 414;

// Digits 0 to 9, then '.', 's' and '/', in three inks: 0 white, 1 player
// 1's red, 2 player 2's blue.
constexpr int l_digito = 38, h_digito = 46;
constexpr int ponto = 10, segundos = 11, barra = 12;
constexpr Recorte digito(int tinta, int d)
{
    return {static_cast<short>(d * l_digito), static_cast<short>(tinta * h_digito), l_digito,
            h_digito};
}

// Buoys: 0 not taken, 1 taken by player 1, 2 by player 2, 3 by both.
constexpr Recorte boia(int dono) { return {static_cast<short>(dono * 20), 3 * h_digito, 20, 20}; }

// The count-down: 3, 2, 1, then the start word.
constexpr Recorte contagem(int i)
{
    return i < 3 ? Recorte{static_cast<short>(i * 72), 158, 72, 88} : Recorte{216, 158, 280, 88};
}

// Words, 340 x 28 each, two to a row.
enum Palavra {
    PORTAS,     // "GATES"
    FALTAM,     // "GATES LEFT"
    TEMPO,      // "TIME"
    VENCE_1,    // "PLAYER 1 WINS"
    VENCE_2,    // "PLAYER 2 WINS"
    EMPATE,     // "DRAW"
    CURSO,      // "COURSE"
    RECORDE,    // "BEST ON THIS COURSE"
    JOGADOR_1,  // "PLAYER 1"
    JOGADOR_2,  // "PLAYER 2"
    TECLAS,     // "ENTER: NEXT RACE   ESC: MENU"
    total_de_palavras
};
constexpr Recorte palavra(Palavra p)
{
    return {static_cast<short>(p % 2 * 340), static_cast<short>(246 + p / 2 * 28), 340, 28};
}

} // namespace folha

#endif
