#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kTau = 6.283185307179586;

// One train of waves: a whole number of waves per kSeaPeriod rows, any
// slant across, its strength varying in broad patches.
struct Train {
    int per_period;
    double across;   // radians per column
    double amp;
    uint32_t seed;
};

constexpr Train kTrains[] = {
    {5, 0.020, 0.30, 61},    // long swell
    {9, 0.012, 0.42, 62},
    {16, -0.070, 0.16, 63},
    {27, 0.110, 0.06, 64},
    {44, -0.210, 0.018, 65},  // ripples
};

// Height of the water, roughly -1..1. Every term repeats every kSeaPeriod
// rows: the sines have a whole number of waves per period and the noise
// lattices a whole number of cells (585 = 3 x 195 = 5 x 117 = 9 x 65 = 13 x 45).
double height(double x, double y)
{
    const double warp = 2.2 * noise(x, y, 170, 117, 5, 11) + 1.1 * noise(x, y, 60, 45, 13, 12);
    double h = 0;
    for (const Train& t : kTrains) {
        const double strength = 0.35 + 1.3 * noise(x, y, 210, 195, 3, t.seed);
        const double s = std::sin(t.per_period * kTau * y / kSeaPeriod + t.across * x + warp * (1 + t.amp));
        // Peaked crests and broad, flat troughs, like wind waves.
        h += t.amp * strength * (2 * std::pow((1 + s) / 2, 2.2) - 1);
    }
    return h;
}

int wrap_row(int y)
{
    const int m = y % kSeaPeriod;
    return m < 0 ? m + kSeaPeriod : m;
}

// Colour of the sea at (x, y) of the tile, given the water's height there
// and the height's change across (dx) and downwards (dy) over two pixels.
Rgb water(int xi, int yi, double h, double dx, double dy)
{
    const double x = xi, y = yi;
    // Depth: broad patches of deeper and shallower water.
    const double depth = 0.55 * noise(x, y, 280, 195, 3, 1) + 0.30 * noise(x, y, 130, 117, 5, 2) +
                         0.15 * noise(x, y, 50, 45, 13, 3);
    const Rgb deep{5, 30, 76}, mid{10, 70, 132}, shallow{26, 118, 160};
    const double d = smoothstep(0.2, 0.8, depth);
    Rgb c = d < 0.5 ? mix(deep, mid, d * 2) : mix(mid, shallow, (d - 0.5) * 2);

    // Waves lit from the top left of the screen: faces towards the light
    // are brighter and catch a sheen, the backs fall darker.
    const double facing = -0.85 * dy - 0.35 * dx;
    c = scale(c, 1.0 + 1.6 * facing + 0.06 * h);
    c = mix(c, Rgb{120, 190, 214}, 0.5 * smoothstep(0.10, 0.30, facing));

    // Whitecaps on the highest crests, gathered in patches and frayed by
    // fine noise; faint streaks of old foam behind them.
    const double patch = noise(x, y, 90, 65, 9, 23);
    const double grain = 0.6 * noise(x, y, 9, 9, 65, 21) + 0.4 * noise(x, y, 4, 5, 117, 22);
    const double cap = smoothstep(0.45, 0.85, h + 0.5 * patch - 0.2) * smoothstep(0.40, 0.62, grain);
    const double streak = smoothstep(0.62, 0.9, noise(x, y, 26, 5, 117, 24)) *
                          smoothstep(0.55, 0.85, patch) * smoothstep(0.1, 0.5, h) * 0.5;
    c = mix(c, Rgb{218, 236, 244}, std::max(0.9 * cap, streak));

    // Scattered glints.
    if (hash01(xi, yi, 31) > 0.9990 && facing > 0.05)
        c = mix(c, Rgb{230, 244, 252}, 0.8);
    return c;
}

// One period of the sea, 800 x kSeaPeriod.
Canvas paint_tile()
{
    const int w = 800, h = kSeaPeriod;
    // Heights with a border of one pixel all round; the rows above and
    // below come from the neighbouring periods.
    std::vector<double> hs(static_cast<std::size_t>(w + 2) * (h + 2));
    auto at = [&](int x, int y) -> double& { return hs[static_cast<std::size_t>(y + 1) * (w + 2) + x + 1]; };
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            at(x, y) = height(x, wrap_row(y));
    Canvas tile(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tile.at(x, y) = water(x, y, at(x, y), at(x + 1, y) - at(x - 1, y), at(x, y + 1) - at(x, y - 1));
    return tile;
}

const Canvas& tile()
{
    static const Canvas t = paint_tile();
    return t;
}

} // namespace

Rgb sea_colour(int x, int y)
{
    // Across, the tile is mirrored so that wider views stay seamless.
    const int m = ((x % 1600) + 1600) % 1600;
    return tile().at(m < 800 ? m : 1599 - m, wrap_row(y));
}

Canvas paint_sea()
{
    Canvas sea(800, 1800);
    for (int y = 0; y < sea.h; ++y)
        for (int x = 0; x < sea.w; ++x)
            sea.at(x, y) = tile().at(x, y % kSeaPeriod);
    return sea;
}
