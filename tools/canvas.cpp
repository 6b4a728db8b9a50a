/*
 * Colour arithmetic, shape tests, hash noise and text masks for painting pictures in memory, one
 * Rgb per pixel. Allegro only draws glyphs and writes BMP files, so it must be started before
 * text_mask or Canvas::save runs. Lettering goes from text_mask, which turns glyphs into coverage,
 * through dilate, which grows them for the outline, to paint_label, which lays colours down with
 * Canvas::blend.
 */
#include "canvas.h"

#include <allegro.h>
#include <algorithm>
#include <cmath>

Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    // Weights outside 0..1 give one of the end colours. Halves round away from zero: 0 to 255 at t
    // = 0.5 is 127.5, stored as 128.
    t = clamp01(t);
    auto m = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb scale(const Rgb& c, double f)
{
    auto s = [f](int p) { return std::clamp(static_cast<int>(std::lround(p * f)), 0, 255); };
    return {s(c.r), s(c.g), s(c.b)};
}

double clamp01(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

double smoothstep(double e0, double e1, double x)
{
    // The edges must differ, as their distance is the divisor; e0 above e1 gives a falling ramp.
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Canvas::Canvas(int w_, int h_, Rgb fill)
    : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_, fill)
{
}

void Canvas::blend(int x, int y, const Rgb& c, double t)
{
    if (inside(x, y) && t > 0)
        at(x, y) = mix(at(x, y), c, t);
}

bool Canvas::save(const std::string& path) const
{
    BITMAP* bmp = create_bitmap_ex(24, w, h);
    if (!bmp)
        return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb& c = at(x, y);
            putpixel(bmp, x, y, makecol24(c.r, c.g, c.b));
        }
    const bool ok = save_bmp(path.c_str(), bmp, nullptr) == 0;
    destroy_bitmap(bmp);
    return ok;
}

bool in_rounded_rect(double x, double y, double x0, double y0, double x1, double y1, double r)
{
    if (x < x0 || x > x1 || y < y0 || y > y1)
        return false;
    // Distance past the rectangle shrunk by r, 0 alongside it, so only corners feel the circle.
    // With x0 = y0 = 0 and r = 10, (3, 3) gives 49 + 49 = 98 and is in; (2, 2) gives 128 and is
    // out.
    const double dx = std::max({x0 + r - x, x - (x1 - r), 0.0});
    const double dy = std::max({y0 + r - y, y - (y1 - r), 0.0});
    return dx * dx + dy * dy <= r * r;
}

void stamp(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
           int dh)
{
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // x stays below dw, so the quotient stays below sw: 4 columns onto 8 map x = 5 to 20 /
            // 8 = 2. Only the target is clipped; the source rectangle must lie within src.
            const Rgb& p = src.at(sx + x * sw / dw, sy + y * sh / dh);
            if (!(p == kPink) && dst.inside(dx + x, dy + y))
                dst.at(dx + x, dy + y) = p;
        }
}

double hash01(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 (seed + 1u) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // The shift leaves 24 bits, so dividing by 2^24 keeps the largest result just under 1.
    return (h >> 8) / 16777216.0;
}

double noise(double x, double y, double cx, double cy, int period_y, uint32_t seed)
{
    const double fx = x / cx, fy = y / cy;
    // A plain cast would truncate towards zero; floor puts -0.5 in cell -1 with tx = 0.5.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto wrap = [period_y](int j) {
        if (period_y <= 0)
            return j;
        // % keeps the sign of j: with period 4, row -1 gives -1 and is moved to 3.
        const int m = j % period_y;
        return m < 0 ? m + period_y : m;
    };
    const int y0 = wrap(iy), y1 = wrap(iy + 1);
    const double a = hash01(ix, y0, seed), b = hash01(ix + 1, y0, seed);
    const double c = hash01(ix, y1, seed), d = hash01(ix + 1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

namespace {

// One Scale2x step: doubles the mask and rounds its staircase diagonals.
Mask scale2x(const Mask& m)
{
    Mask o;
    o.w = m.w * 2;
    o.h = m.h * 2;
    o.v.assign(static_cast<std::size_t>(o.w) * o.h, 0.f);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const float b = m.get(x, y - 1), d = m.get(x - 1, y), e = m.get(x, y);
            const float f = m.get(x + 1, y), h = m.get(x, y + 1);
            float e0 = e, e1 = e, e2 = e, e3 = e;
            // A corner takes its two neighbours' value when they agree, but only where opposite
            // neighbours differ both ways, which leaves straight strokes alone. An empty pixel
            // with b and d set, f and h clear, gets just its top-left quarter filled.
            if (b != h && d != f) {
                e0 = d == b ? d : e;
                e1 = b == f ? f : e;
                e2 = d == h ? d : e;
                e3 = h == f ? f : e;
            }
            o.v[static_cast<std::size_t>(2 * y) * o.w + 2 * x] = e0;
            o.v[static_cast<std::size_t>(2 * y) * o.w + 2 * x + 1] = e1;
            o.v[static_cast<std::size_t>(2 * y + 1) * o.w + 2 * x] = e2;
            o.v[static_cast<std::size_t>(2 * y + 1) * o.w + 2 * x + 1] = e3;
        }
    return o;
}

Mask halve(const Mask& m)
{
    Mask o;
    o.w = m.w / 2;
    o.h = m.h / 2;
    o.v.resize(static_cast<std::size_t>(o.w) * o.h);
    for (int y = 0; y < o.h; ++y)
        for (int x = 0; x < o.w; ++x)
            o.v[static_cast<std::size_t>(y) * o.w + x] =
                (m.get(2 * x, 2 * y) + m.get(2 * x + 1, 2 * y) + m.get(2 * x, 2 * y + 1) +
                 m.get(2 * x + 1, 2 * y + 1)) /
                4.f;
    return o;
}

// Splits UTF-8 text into one string per character.
std::vector<std::string> characters(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // The lead byte gives the length: 0xC3 starts a pair. Stray continuation bytes count as
        // single characters, and substr shortens a sequence cut off at the end.
        std::size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

Mask text_mask(const std::string& utf8, int steps)
{
    const std::vector<std::string> chars = characters(utf8);
    const int n = static_cast<int>(chars.size());
    // Empty text still gets a bitmap one pixel wide, which yields a blank mask.
    BITMAP* bmp = create_bitmap_ex(24, std::max(1, 8 * n), 10);
    clear_to_color(bmp, 0);
    const int white = makecol24(255, 255, 255);
    for (int i = 0; i < n; ++i) {
        // The font squeezes accented capitals into its 8 rows; a plain
        // capital with an accent drawn above keeps the line height even.
        if (chars[i] == "\xc3\x89") {
            textout_ex(bmp, font, "E", 8 * i, 2, white, -1);
            putpixel(bmp, 8 * i + 3, 0, white);
            putpixel(bmp, 8 * i + 4, 0, white);
            putpixel(bmp, 8 * i + 2, 1, white);
            putpixel(bmp, 8 * i + 3, 1, white);
        } else {
            textout_ex(bmp, font, chars[i].c_str(), 8 * i, 2, white, -1);
        }
    }
    Mask m;
    m.w = bmp->w;
    m.h = bmp->h;
    m.v.resize(static_cast<std::size_t>(m.w) * m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            m.v[static_cast<std::size_t>(y) * m.w + x] = getpixel(bmp, x, y) ? 1.f : 0.f;
    destroy_bitmap(bmp);
    // All doubling comes before the halving, because scale2x compares neighbours for exact
    // equality and averaged greys would seldom match. With steps = 3, 10 rows become 80, then 40.
    for (int i = 0; i < steps; ++i)
        m = scale2x(m);
    return steps > 0 ? halve(m) : m;
}

Mask dilate(const Mask& m, int r)
{
    // The disc's offsets, the outermost half pixel counting partly for a soft rim.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> disc;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const double d = std::sqrt(double(dx * dx + dy * dy));
            // Full weight up to distance r, then falling. For r = 2, offset (2, 1) lies at 2.24
            // and weighs 0.76, while (2, 2) at 2.83 is left out.
            if (d <= r + 0.5)
                disc.push_back({dx, dy, static_cast<float>(clamp01(r + 1.0 - d))});
        }
    Mask o;
    o.w = m.w + 2 * r;
    o.h = m.h + 2 * r;
    o.v.assign(static_cast<std::size_t>(o.w) * o.h, 0.f);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const float v = m.get(x, y);
            if (v <= 0.f)
                continue;
            for (const Tap& t : disc) {
                float& out = o.v[static_cast<std::size_t>(y + r + t.dy) * o.w + x + r + t.dx];
                // The maximum, not a sum, keeps overlapping discs from pushing coverage above that
                // of the source.
                out = std::max(out, v * t.weight);
            }
        }
    return o;
}

void paint_label(Canvas& c, const Mask& m, int x, int y, const LabelStyle& s)
{
    // dilate adds r pixels on each side, so outer is drawn from x - r, y - r to stay aligned with
    // the glyphs.
    const int r = s.outline_r;
    const Mask outer = r > 0 ? dilate(m, r) : m;
    if (s.shadow_alpha > 0)
        for (int j = 0; j < outer.h; ++j)
            for (int i = 0; i < outer.w; ++i)
                c.blend(x - r + i + s.shadow_dx, y - r + j + s.shadow_dy, s.shadow,
                        outer.get(i, j) * s.shadow_alpha);
    // The outline goes over the shadow and also under the glyphs, so the soft edges of the fill
    // blend into outline colour, not into the background.
    if (r > 0)
        for (int j = 0; j < outer.h; ++j)
            for (int i = 0; i < outer.w; ++i)
                c.blend(x - r + i, y - r + j, s.outline, outer.get(i, j));
    for (int j = 0; j < m.h; ++j) {
        const Rgb fill = mix(s.top, s.bottom, m.h > 1 ? double(j) / (m.h - 1) : 0.0);
        for (int i = 0; i < m.w; ++i)
            c.blend(x + i, y + j, fill, m.get(i, j));
    }
}
