#include "pictures.h"

#include <cmath>

namespace {

constexpr double kTau = 6.283185307179586;

// Height of the swell, roughly -1..1. Every term repeats every kSeaPeriod
// rows: the sines have a whole number of waves per period and the noise
// lattices a whole number of cells.
double swell(double x, double y)
{
    const double Y = y * kTau / kSeaPeriod;
    const double warp = 2.4 * noise(x, y, 170, 117, 5, 11) + 1.2 * noise(x, y, 70, 45, 13, 12);
    return 0.50 * std::sin(13 * Y + 0.018 * x + warp) +
           0.30 * std::sin(21 * Y - 0.031 * x + 1.7 * noise(x, y, 110, 65, 9, 13)) +
           0.20 * std::sin(34 * Y + 0.052 * x + 2.0 * warp);
}

int wrap_row(int y)
{
    const int m = y % kSeaPeriod;
    return m < 0 ? m + kSeaPeriod : m;
}

} // namespace

Rgb sea_colour(int xi, int yi)
{
    const double x = xi, y = wrap_row(yi);
    // Depth: broad patches of deeper and shallower water.
    const double depth = 0.55 * noise(x, y, 260, 195, 3, 1) + 0.30 * noise(x, y, 120, 117, 5, 2) +
                         0.15 * noise(x, y, 50, 45, 13, 3);
    const Rgb deep{6, 34, 82}, mid{12, 76, 138}, shallow{34, 128, 170};
    Rgb c = depth < 0.5 ? mix(deep, mid, depth * 2) : mix(mid, shallow, (depth - 0.5) * 2);

    // Waves lit from the top of the screen: faces towards the light are
    // brighter, the backs darker.
    const double h = swell(x, y);
    const double slope = swell(x, y - 1.5) - swell(x, y + 1.5);
    c = scale(c, 1.0 + 0.9 * slope + 0.10 * h);

    // Foam on the highest crests, broken up by fine noise.
    const double crest = smoothstep(0.55, 0.95, h);
    const double grain = 0.6 * noise(x, y, 9, 9, 65, 21) + 0.4 * noise(x, y, 4, 5, 117, 22);
    const double foam = crest * smoothstep(0.45, 0.70, grain + 0.25 * crest);
    c = mix(c, Rgb{214, 234, 244}, 0.85 * foam);

    // Scattered glints.
    if (hash01(xi, static_cast<int>(y), 31) > 0.9985 && h > 0.2)
        c = mix(c, Rgb{225, 242, 252}, 0.8);
    return c;
}

Canvas paint_sea()
{
    Canvas tile(800, kSeaPeriod);
    for (int y = 0; y < tile.h; ++y)
        for (int x = 0; x < tile.w; ++x)
            tile.at(x, y) = sea_colour(x, y);
    Canvas sea(800, 1800);
    for (int y = 0; y < sea.h; ++y)
        for (int x = 0; x < sea.w; ++x)
            sea.at(x, y) = tile.at(x, y % kSeaPeriod);
    return sea;
}
