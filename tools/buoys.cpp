// The race's buoys, seen from above, one for each state of a gate.
#include "pictures.h"

#include <cmath>

#include "race_rules/folha_de_boias.h"

namespace {

const Rgb kRim{10, 14, 34};

// A disc with a dark rim and a pale band, in the colour of who took its
// gate (both players: half each); every pixel the buoy or the mask colour,
// as the game's masked copy has no half measures.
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
                    p = kRim;
            }
            sheet.at(r.x + i, r.y + j) = p;
        }
}

// A float of the rope: a small disc of the colour (both players: half
// each) with a thin dark rim.
void rope_float(Canvas& sheet, const Recorte& r, Rgb left, Rgb right)
{
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.l; ++i) {
            const double dx = i + 0.5 - r.l / 2.0, dy = j + 0.5 - r.h / 2.0;
            const double d = std::hypot(dx, dy);
            Rgb p = kPink;
            if (d <= r.l / 2.0)
                p = d > r.l / 2.0 - 1.0 ? kRim : dx < 0 ? left : right;
            sheet.at(r.x + i, r.y + j) = p;
        }
}

} // namespace

Canvas paint_buoys()
{
    Canvas c(folha_de_boias::largura, folha_de_boias::altura, kPink);
    const Rgb orange{250, 140, 20}, red{214, 36, 40}, blue{40, 92, 220};
    buoy(c, folha_de_boias::boia(0), orange, orange);
    buoy(c, folha_de_boias::boia(1), red, red);
    buoy(c, folha_de_boias::boia(2), blue, blue);
    buoy(c, folha_de_boias::boia(3), red, blue);
    // The rope's floats: white, or the colour of who took the gate.
    const Rgb white{240, 240, 232};
    rope_float(c, folha_de_boias::boia_do_cabo(0), white, white);
    rope_float(c, folha_de_boias::boia_do_cabo(1), red, red);
    rope_float(c, folha_de_boias::boia_do_cabo(2), blue, blue);
    rope_float(c, folha_de_boias::boia_do_cabo(3), red, blue);
    return c;
}
