#include "pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/folha_de_barco.h"

namespace {

// The boat is painted in its own coordinates: a runs from the bow (0) to
// the transom (kLength), c across from port (-) to starboard (+). Sheet
// pixels, twice the size the game shows.
constexpr double kLength = 334;
constexpr double kHalfBeam = 55;
constexpr double kBowPart = 0.40;   // share of the length that tapers to the bow
constexpr double kCorner = 12;      // rounding of the transom corners
// The boat is drawn stretched to these, so that it fills its frame but for
// two sheet pixels (one on the screen) on every side: boats that block each
// other look as if they touch.
constexpr double kDrawnLength = 350;
constexpr double kDrawnHalfBeam = 63;

// Where the light comes from, in screen directions (x right, y down).
constexpr double kLightX = -0.55, kLightY = -0.83;

const Rgb kOutline{18, 20, 28};
const Rgb kGlass{58, 112, 150};
const Rgb kGlint{176, 214, 232};
const Rgb kEngine{44, 46, 54};

double half_width(double a)
{
    const double t = a / kLength;
    if (t < kBowPart) {
        const double s = t / kBowPart;
        return kHalfBeam * std::pow(1 - (1 - s) * (1 - s), 0.7);
    }
    const double u = (t - kBowPart) / (1 - kBowPart);
    return kHalfBeam * (1 - 0.06 * u * u);
}

// Distance inwards from the hull's outline; negative outside.
double inset(double a, double c)
{
    if (a < 0 || a > kLength)
        return -1;
    const double hw = half_width(a);
    const double slope = (half_width(std::min(a + 1, kLength)) - half_width(std::max(a - 1, 0.0))) / 2;
    double e = std::min((hw - std::fabs(c)) / std::sqrt(1 + slope * slope), kLength - a);
    const double cy = half_width(kLength) - kCorner, ca = kLength - kCorner;
    if (a > ca && std::fabs(c) > cy)
        e = std::min(e, kCorner - std::hypot(a - ca, std::fabs(c) - cy));
    return e;
}

// Front edge of the windscreen, swept back towards the sides.
double windscreen(double c) { return 150 + c * c / 90; }

struct Painter {
    const BoatColours& col;
    Mask digit;

    // Colour of the boat at (a, c), or pink where there is no boat. lit is
    // how much the starboard side faces the light (-1..1).
    Rgb at(double a, double c, double lit) const
    {
        const double e = inset(a, c);
        if (e < 0)
            return kPink;
        const double hw = half_width(std::clamp(a, 0.0, kLength));
        const double crown = 1 + 0.24 * (c / kHalfBeam) * lit;
        if (e < 2.5)
            return kOutline;
        if (e < 8)
            return scale(col.trim, 1 + 0.18 * (c / kHalfBeam) * lit - 0.05 * (e - 5));
        if (e < 10)
            return scale(col.hull, 0.55);

        // Number disc on the foredeck; the digit reads from the stern.
        const double da = a - 78, dr = std::hypot(da, c);
        if (dr < 23) {
            if (dr > 20.5)
                return kOutline;
            const int gx = static_cast<int>(std::floor(c + 14));
            const int gy = static_cast<int>(std::floor(da + 22));
            return digit.get(gx, gy) > 0.5f ? scale(col.hull, 0.8) : col.trim;
        }

        // Windscreen, framed, with a glint.
        const double w0 = windscreen(c);
        if (std::fabs(c) < hw - 11 && a >= w0 - 2 && a < w0 + 14) {
            if (a < w0 + 1 || a >= w0 + 11)
                return kOutline;
            const double k = (a - w0 - 1) / 10;
            const bool glint = std::fabs(c + 14 * lit - 6) < 6 - 4 * k;
            return glint ? kGlint : mix(kGlass, scale(kGlass, 0.6), k);
        }

        // Cockpit: floor, two front seats, a steering wheel and a bench.
        if (a >= w0 + 14 && a < 272 && std::fabs(c) < hw - 20) {
            if (std::hypot(a - 184, c - 21) < 10 && std::hypot(a - 184, c - 21) > 6)
                return kOutline;
            for (double side : {-1.0, 1.0})
                if (in_rounded_rect(a, c * side, 196, 6, 228, 36, 6))
                    return a > 219 ? scale(col.seat, 0.72) : scale(col.seat, 1 + 0.1 * c * side / 36);
            if (in_rounded_rect(a, c, 240, -(hw - 26), 266, hw - 26, 6))
                return a > 258 ? scale(col.seat, 0.72) : col.seat;
            const double edge = std::min({hw - 20 - std::fabs(c), a - w0 - 14, 272 - a});
            return scale(col.floor, edge < 5 ? 0.72 + 0.05 * edge : 1.0);
        }

        // Outboard engine on the transom.
        if (in_rounded_rect(a, c, 284, -26, 322, 26, 9)) {
            if (a >= 300 && a < 305)
                return col.trim;
            return scale(kEngine, 1.0 + 0.9 * std::max(0.0, 1 - std::fabs(c + 8 * lit) / 12));
        }

        // Stripes following the outline, then the bare deck.
        if (e >= 12 && e < 17)
            return scale(col.trim, crown);
        return scale(col.hull, crown - 0.08 * a / kLength);
    }
};

enum class Heading { Up, Down, Right, Left };

struct Frame {
    int x, y, w, h;
    Heading heading;
};

constexpr Frame frame(const folha_de_barco::Quadro& q, Heading heading)
{
    return {q.x, q.y, q.l, q.h, heading};
}

// The four frames of a boat sheet, where the game cuts them out.
constexpr Frame kFrames[] = {
    frame(folha_de_barco::cima, Heading::Up),
    frame(folha_de_barco::baixo, Heading::Down),
    frame(folha_de_barco::direita, Heading::Right),
    frame(folha_de_barco::esquerda, Heading::Left),
};

void paint_frame(Canvas& sheet, const Frame& f, const Painter& p)
{
    const double margin = (std::max(f.w, f.h) - kDrawnLength) / 2;
    // Screen direction of the boat's starboard side, for the lighting.
    double sx = 0, sy = 0;
    switch (f.heading) {
    case Heading::Up: sx = 1; break;
    case Heading::Down: sx = -1; break;
    case Heading::Right: sy = 1; break;
    case Heading::Left: sy = -1; break;
    }
    const double lit = sx * kLightX + sy * kLightY;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const double u = x + 0.5, v = y + 0.5;
            double a = 0, c = 0;
            switch (f.heading) {
            case Heading::Up: a = v - margin; c = u - f.w / 2.0; break;
            case Heading::Down: a = f.h - v - margin; c = f.w / 2.0 - u; break;
            case Heading::Right: a = f.w - u - margin; c = v - f.h / 2.0; break;
            case Heading::Left: a = u - margin; c = f.h / 2.0 - v; break;
            }
            sheet.at(f.x + x, f.y + y) =
                p.at(a * kLength / kDrawnLength, c * kHalfBeam / kDrawnHalfBeam, lit);
        }
}

} // namespace

Canvas paint_boat_sheet(const BoatColours& colours)
{
    Canvas sheet(folha_de_barco::folha_l, folha_de_barco::folha_h, kPink);
    const Painter painter{colours, text_mask(std::to_string(colours.number), 3)};
    for (const Frame& f : kFrames)
        paint_frame(sheet, f, painter);
    return sheet;
}
