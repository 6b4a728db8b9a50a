// Small painting kit for the picture generator: an RGB canvas, colour
// blending, integer hash noise and scaled text masks. Everything is
// deterministic: the same inputs give the same pixels on every run.
#ifndef TOOLS_CANVAS_H
#define TOOLS_CANVAS_H

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline bool operator==(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The library's mask colour: transparent in the game.
inline constexpr Rgb kPink{255, 0, 255};

Rgb mix(const Rgb& a, const Rgb& b, double t);
Rgb scale(const Rgb& c, double f);
double clamp01(double t);
double smoothstep(double e0, double e1, double x);

struct Canvas {
    int w, h;
    std::vector<Rgb> px;
    Canvas(int w_, int h_, Rgb fill = {});
    Rgb& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
    const Rgb& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // Blends colour c over the pixel with coverage t (0..1); ignores pixels off the canvas.
    void blend(int x, int y, const Rgb& c, double t);
    // Writes the canvas as a 24-bit BMP; false on failure.
    bool save(const std::string& path) const;
};

// Hash of a lattice point, uniform in [0, 1).
double hash01(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1). The lattice has cells of cx by cy pixels and
// repeats every period_y cells downwards (0: no repeat), so a picture built
// from it can repeat exactly with period cy * period_y.
double noise(double x, double y, double cx, double cy, int period_y, uint32_t seed);

// Whether (x, y) lies in the rectangle x0..x1, y0..y1 with corners rounded
// to radius r.
bool in_rounded_rect(double x, double y, double x0, double y0, double x1, double y1, double r);

// Copies src's rectangle (sx, sy, sw, sh) scaled onto dst at (dx, dy, dw, dh)
// by nearest pixel, leaving out pink: what the game's masked_stretch_blit does.
void stamp(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
           int dh);

// Coverage mask (0..1 per pixel).
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    float get(int x, int y) const
    {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : v[static_cast<std::size_t>(y) * w + x];
    }
};

// Renders UTF-8 text with the library's 8x8 font, two spare rows on top for
// accents on capitals, smoothed by Scale2x to 2^steps times the size and then
// halved with box filtering: the result is 2^(steps-1) times the font size,
// with rounded diagonals and soft edges. Glyph rows: 10 per text line.
Mask text_mask(const std::string& utf8, int steps);

// Mask grown by r pixels (max over a disc), for outlines.
Mask dilate(const Mask& m, int r);

struct LabelStyle {
    Rgb top, bottom;      // fill, a vertical gradient over the glyph rows
    Rgb outline;          // ring of outline_r pixels around the glyphs
    int outline_r = 0;
    Rgb shadow;           // copy of the outlined glyphs, offset down-right
    int shadow_dx = 0, shadow_dy = 0;
    double shadow_alpha = 0.0;
};

// Paints a mask with the style, top-left of the glyph box at (x, y).
void paint_label(Canvas& c, const Mask& m, int x, int y, const LabelStyle& s);


#endif
