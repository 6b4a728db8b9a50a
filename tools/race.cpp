// The race's sheet: digits in three inks, buoys, the count-down and the
// words of the heads-up display and the result screen, each piece on the
// mask colour inside its rectangle of the game's table.
#include "pictures.h"

#include <cmath>
#include <string>

#include "race/folha.h"

namespace {

const Rgb kOutline{10, 14, 34};
const LabelStyle kInks[] = {
    {{250, 250, 250}, {206, 214, 230}, kOutline, 2, {}, 0, 0, 0},
    {{255, 150, 140}, {226, 60, 56}, kOutline, 2, {}, 0, 0, 0},
    {{170, 206, 255}, {70, 130, 240}, kOutline, 2, {}, 0, 0, 0},
};
const LabelStyle kGold{{255, 236, 150}, {240, 164, 50}, kOutline, 2, {}, 0, 0, 0};

// Text centred in the piece, every pixel either the label or the mask
// colour: the game draws pieces with a masked copy, which has no half
// measures.
void piece(Canvas& sheet, const Recorte& r, const std::string& text, int steps,
           const LabelStyle& s)
{
    const Mask m = text_mask(text, steps);
    const Mask outer = dilate(m, s.outline_r);
    Canvas tile(r.l, r.h, s.outline);
    const int x = (r.l - m.w) / 2, y = (r.h - m.h) / 2;
    paint_label(tile, m, x, y, s);
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.l; ++i)
            sheet.at(r.x + i, r.y + j) =
                outer.get(i - x + s.outline_r, j - y + s.outline_r) < 0.5f ? kPink : tile.at(i, j);
}

// A buoy seen from above: a disc with a dark rim and a pale band, in the
// colour of who took its gate (both players: half each).
void buoy(Canvas& sheet, const Recorte& r, Rgb left, Rgb right)
{
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.l; ++i) {
            const double dx = i + 0.5 - r.l / 2.0, dy = j + 0.5 - r.h / 2.0;
            const double d = std::hypot(dx, dy);
            Rgb p = kPink;
            if (d <= r.l / 2.0 - 0.5) {
                p = dx < 0 ? left : right;
                if (std::fabs(dy) < 2.5)
                    p = mix(p, Rgb{250, 250, 240}, 0.8);
                // Light from the top left.
                p = mix(p, Rgb{255, 255, 255}, 0.35 * clamp01(1 - std::hypot(dx + 4, dy + 4) / 6));
                if (d > r.l / 2.0 - 2.5)
                    p = kOutline;
            }
            sheet.at(r.x + i, r.y + j) = p;
        }
}

struct Words {
    const char* go;
    const char* words[folha::total_de_palavras];
};

const Words kPortuguese{"VAI!",
                        {"PORTAS", "PORTAS A PASSAR", "TEMPO", "JOGADOR 1 VENCE",
                         "JOGADOR 2 VENCE", "EMPATE", "CURSO", "RECORDE DO CURSO", "JOGADOR 1",
                         "JOGADOR 2", "ENTER SEGUE, ESC SAI"}};
const Words kEnglish{"GO!",
                     {"GATES", "GATES LEFT", "TIME", "PLAYER 1 WINS", "PLAYER 2 WINS", "DRAW",
                      "COURSE", "BEST ON THIS COURSE", "PLAYER 1", "PLAYER 2",
                      "ENTER NEXT, ESC MENU"}};

Canvas paint(const Words& w)
{
    Canvas c(folha::largura, folha::altura, kPink);
    const char glyphs[] = "0123456789.s/";
    for (int ink = 0; ink < 3; ++ink)
        for (int d = 0; d < 13; ++d)
            piece(c, folha::digito(ink, d), std::string(1, glyphs[d]), 3, kInks[ink]);
    const Rgb orange{250, 140, 20}, red{214, 36, 40}, blue{40, 92, 220};
    buoy(c, folha::boia(0), orange, orange);
    buoy(c, folha::boia(1), red, red);
    buoy(c, folha::boia(2), blue, blue);
    buoy(c, folha::boia(3), red, blue);
    for (int i = 0; i < 3; ++i)
        piece(c, folha::contagem(i), std::to_string(3 - i), 4, kGold);
    piece(c, folha::contagem(3), w.go, 4, kGold);
    for (int p = 0; p < folha::total_de_palavras; ++p) {
        const LabelStyle& s = p == folha::JOGADOR_1 || p == folha::VENCE_1   ? kInks[1]
                              : p == folha::JOGADOR_2 || p == folha::VENCE_2 ? kInks[2]
                              : p == folha::EMPATE || p == folha::RECORDE    ? kGold
                                                                              : kInks[0];
        piece(c, folha::palavra(static_cast<folha::Palavra>(p)), w.words[p], 2, s);
    }
    return c;
}

} // namespace

Canvas paint_race_sheet(bool english) { return paint(english ? kEnglish : kPortuguese); }
