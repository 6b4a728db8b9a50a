#include "pictures.h"

#include <allegro.h>
#include <string>

#include "platform/folha_de_letras.h"

namespace {

namespace f = folha_de_letras;

// Accents over a capital, as pixels of the two spare rows (x, row).
struct Accent {
    char32_t code;
    char base;
    int pixels[6][2];
    int n;
};

const Accent kAccents[] = {
    {U'\u00c1', 'A', {{3, 0}, {4, 0}, {2, 1}, {3, 1}}, 4},             // acute
    {U'\u00c9', 'E', {{3, 0}, {4, 0}, {2, 1}, {3, 1}}, 4},
    {U'\u00cd', 'I', {{3, 0}, {4, 0}, {2, 1}, {3, 1}}, 4},
    {U'\u00d3', 'O', {{3, 0}, {4, 0}, {2, 1}, {3, 1}}, 4},
    {U'\u00da', 'U', {{3, 0}, {4, 0}, {2, 1}, {3, 1}}, 4},
    {U'\u00c0', 'A', {{2, 0}, {3, 0}, {3, 1}, {4, 1}}, 4},             // grave
    {U'\u00c2', 'A', {{3, 0}, {2, 1}, {4, 1}}, 3},                     // circumflex
    {U'\u00ca', 'E', {{3, 0}, {2, 1}, {4, 1}}, 3},
    {U'\u00d4', 'O', {{3, 0}, {2, 1}, {4, 1}}, 3},
    {U'\u00c3', 'A', {{2, 0}, {3, 0}, {6, 0}, {1, 1}, {4, 1}, {5, 1}}, 6},  // tilde
    {U'\u00d5', 'O', {{2, 0}, {3, 0}, {6, 0}, {1, 1}, {4, 1}, {5, 1}}, 6},
};

// The 8 x 10 glyph of one character as on/off pixels: the library's font
// two rows down, with the accent, if any, drawn into the rows above.
bool glyph(char32_t code, BITMAP* scratch, int x, int y)
{
    clear_to_color(scratch, 0);
    const int white = makecol24(255, 255, 255);
    const Accent* accent = nullptr;
    for (const Accent& a : kAccents)
        if (a.code == code)
            accent = &a;
    if (accent) {
        const char base[2] = {accent->base, 0};
        textout_ex(scratch, font, base, 0, 2, white, -1);
        for (int i = 0; i < accent->n; ++i)
            putpixel(scratch, accent->pixels[i][0], accent->pixels[i][1], white);
    } else {
        // One Latin-1 character, in the UTF-8 the library reads.
        std::string s;
        if (code < 0x80) {
            s += static_cast<char>(code);
        } else {
            s += static_cast<char>(0xC0 | (code >> 6));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
        textout_ex(scratch, font, s.c_str(), 0, 2, white, -1);
    }
    return x >= 0 && y >= 0 && x < 8 && y < 10 && getpixel(scratch, x, y) != 0;
}

} // namespace

Canvas paint_letter_sheet()
{
    const Rgb ink{255, 255, 255}, outline{0, 0, 0};
    Canvas c(f::folha_l, f::folha_h, kPink);
    BITMAP* scratch = create_bitmap_ex(24, 8, 10);
    for (int i = 0; i < f::quantos; ++i) {
        bool on[10][8];
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 8; ++x)
                on[y][x] = glyph(f::caracteres[i], scratch, x, y);
        const int cx = i % f::colunas * f::celula_l, cy = i / f::colunas * f::celula_h;
        // The outline: every pixel of the cell next to the glyph, diagonals too.
        for (int y = -1; y <= 10; ++y)
            for (int x = -1; x <= 8; ++x) {
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int gx = x + dx, gy = y + dy;
                        near = near || (gx >= 0 && gy >= 0 && gx < 8 && gy < 10 && on[gy][gx]);
                    }
                const bool inside = x >= 0 && y >= 0 && x < 8 && y < 10 && on[y][x];
                if (inside || near)
                    c.at(cx + 1 + x, cy + 1 + y) = inside ? ink : outline;
            }
    }
    destroy_bitmap(scratch);
    return c;
}
