// Paints the desktop icon: two boats seen from above on a rounded tile of
// sea, one upright and one lying, as the players see them in the game, each
// in its player's colours: the boat's own colour with its trim around it.
// Drawn with the library's primitives at four times the size, then reduced
// to an RGBA PNG whose alpha is the share of each pixel that the tile covers.
//
//   barcos_icon DIR SIZE...   writes DIR/barcos-SIZE.png for each SIZE
//   barcos_icon --xpm FILE SIZE   writes FILE, a C++ header holding the icon
//                                 as XPM lines (icone_xpm), for the window
//
// Deterministic: the same sizes give the same bytes on every run.
#include "pictures.h"

#include <allegro.h>
#include <png.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kSuper = 4;  // samples per output pixel, each way

struct Rgba {
    unsigned char r, g, b, a;
};

// Design coordinates run from 0 to 1 across the icon.
class Painter {
public:
    explicit Painter(BITMAP* b) : bmp(b), size(b->w) {}

    int px(double v) const { return static_cast<int>(std::lround(v * size)); }
    int rgb(int r, int g, int b) const { return makecol(r, g, b); }
    int rgb(const Rgb& c) const { return makecol(c.r, c.g, c.b); }

    void rounded_tile(double margin, double radius, int top, int bottom)
    {
        // Sea gradient, row by row, clipped to the rounded square.
        const double lo = margin, hi = 1.0 - margin;
        for (int y = px(lo); y < px(hi); ++y) {
            const double t = (y - px(lo)) / double(px(hi) - px(lo));
            const int c = lerp(top, bottom, t);
            const double fy = (y + 0.5) / size;
            double inset = 0.0;
            const double dy = std::max(lo + radius - fy, fy - (hi - radius));
            if (dy > 0)
                inset = radius - std::sqrt(std::max(0.0, radius * radius - dy * dy));
            hline(bmp, px(lo + inset), y, px(hi - inset) - 1, c);
        }
    }

    // A wave: a sine line, drawn as a chain of discs.
    void wave(double y, double amplitude, double width, int colour)
    {
        const int r = std::max(1, px(width / 2));
        for (int x = px(0.14); x <= px(0.86); ++x) {
            const double fx = double(x) / size;
            const double fy = y + amplitude * std::sin(fx * 2.0 * M_PI * 3.0);
            circlefill(bmp, x, px(fy), r, colour);
        }
    }

    // A boat with its bow towards (dx, dy), centred at (cx, cy).
    void boat(double cx, double cy, double dx, double dy, double length, double beam,
              int hull, int deck)
    {
        // Hull outline in boat coordinates: u along the boat (bow +), v across.
        static const double outline[][2] = {
            {0.50, 0.00},  {0.38, 0.28},  {0.22, 0.44}, {0.00, 0.50}, {-0.30, 0.50},
            {-0.50, 0.44}, {-0.50, -0.44}, {-0.30, -0.50}, {0.00, -0.50}, {0.22, -0.44},
            {0.38, -0.28},
        };
        polygon_of(outline, std::size(outline), cx, cy, dx, dy, length, beam, hull);
        polygon_of(outline, std::size(outline), cx, cy, dx, dy, length * 0.78, beam * 0.7, deck);
        // Cabin: a white block behind the middle.
        static const double cabin[][2] = {{0.05, 0.5}, {0.05, -0.5}, {-0.5, -0.5}, {-0.5, 0.5}};
        polygon_of(cabin, std::size(cabin), cx - dx * length * 0.08, cy - dy * length * 0.08, dx, dy,
                   length * 0.34, beam * 0.46, rgb(245, 245, 240));
    }

    // A white wake spreading behind a boat.
    void wake(double cx, double cy, double dx, double dy, double length, double beam, int colour)
    {
        const int r = std::max(1, px(beam * 0.09));
        for (double s = 0.0; s <= 1.0; s += 0.5 / size) {
            const double back = length * (0.5 + 0.3 * s);
            const double side = beam * (0.3 + 0.4 * s);
            for (double sign : {-1.0, 1.0}) {
                const double x = cx - dx * back - dy * side * sign;
                const double y = cy - dy * back + dx * side * sign;
                circlefill(bmp, px(x), px(y), r, colour);
            }
        }
    }

private:
    void polygon_of(const double (*pts)[2], std::size_t n, double cx, double cy, double dx,
                    double dy, double length, double beam, int colour)
    {
        std::vector<int> xy;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = pts[i][0] * length, v = pts[i][1] * beam;
            xy.push_back(px(cx + dx * u - dy * v));
            xy.push_back(px(cy + dy * u + dx * v));
        }
        polygon(bmp, static_cast<int>(n), xy.data(), colour);
    }

    int lerp(int a, int b, double t) const
    {
        auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
        return makecol(ch(getr(a), getr(b)), ch(getg(a), getg(b)), ch(getb(a), getb(b)));
    }

    BITMAP* bmp;
    int size;
};

void paint(BITMAP* bmp)
{
    clear_to_color(bmp, bitmap_mask_color(bmp));
    Painter p(bmp);
    p.rounded_tile(0.04, 0.18, p.rgb(46, 134, 206), p.rgb(14, 62, 128));
    const int foam = p.rgb(150, 205, 240);
    p.wave(0.17, 0.018, 0.03, foam);
    p.wave(0.55, 0.018, 0.03, foam);
    // Player 2 lies across the tile heading right; player 1 sails up.
    const int white = p.rgb(225, 240, 250);
    p.wake(0.42, 0.77, 1.0, 0.0, 0.40, 0.16, white);
    p.boat(0.42, 0.77, 1.0, 0.0, 0.40, 0.16, p.rgb(kPlayer2.trim), p.rgb(kPlayer2.hull));
    p.wake(0.72, 0.36, 0.0, -1.0, 0.44, 0.18, white);
    p.boat(0.72, 0.36, 0.0, -1.0, 0.44, 0.18, p.rgb(kPlayer1.trim), p.rgb(kPlayer1.hull));
}

// Averages each kSuper x kSuper block; the mask colour counts as empty.
std::vector<Rgba> reduce(BITMAP* big, int size)
{
    const int mask = bitmap_mask_color(big);
    std::vector<Rgba> out(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int j = 0; j < kSuper; ++j)
                for (int i = 0; i < kSuper; ++i) {
                    const int c = getpixel(big, x * kSuper + i, y * kSuper + j);
                    if (c == mask)
                        continue;
                    r += getr(c), g += getg(c), b += getb(c), ++n;
                }
            Rgba& o = out[static_cast<std::size_t>(y) * size + x];
            if (n == 0) {
                o = {0, 0, 0, 0};
                continue;
            }
            o = {static_cast<unsigned char>((r + n / 2) / n), static_cast<unsigned char>((g + n / 2) / n),
                 static_cast<unsigned char>((b + n / 2) / n),
                 static_cast<unsigned char>((n * 255 + kSuper * kSuper / 2) / (kSuper * kSuper))};
        }
    return out;
}

bool write_png(const std::string& path, const std::vector<Rgba>& pixels, int size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < size; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[static_cast<std::size_t>(y) * size]));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

// XPM has no partial transparency: a pixel less than half covered is none.
bool write_xpm(const std::string& path, const std::vector<Rgba>& pixels, int size)
{
    static const char digits[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-";
    std::vector<unsigned> colours; // 0xRRGGBB, in the order first met
    std::vector<int> index(pixels.size(), -1);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        if (p.a < 128)
            continue;
        const unsigned c = unsigned(p.r) << 16 | unsigned(p.g) << 8 | p.b;
        auto at = std::find(colours.begin(), colours.end(), c);
        if (at == colours.end())
            at = colours.insert(at, c);
        index[i] = static_cast<int>(at - colours.begin()) + 1;
    }
    if (colours.size() + 1 > 64 * 64)
        return false;
    auto code = [&](int n) { return std::string{digits[n / 64], digits[n % 64]}; };
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "// Painted by barcos_icon: the game's icon for its window.\n"
                    "static const char* const icone_xpm[] = {\n");
    std::fprintf(f, "\"%d %d %zu 2\",\n", size, size, colours.size() + 1);
    std::fprintf(f, "\"%s c None\",\n", code(0).c_str());
    for (std::size_t n = 0; n < colours.size(); ++n)
        std::fprintf(f, "\"%s c #%06X\",\n", code(static_cast<int>(n) + 1).c_str(), colours[n]);
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x)
            row += code(std::max(0, index[static_cast<std::size_t>(y) * size + x]));
        std::fprintf(f, "\"%s\",\n", row.c_str());
    }
    std::fprintf(f, "};\n");
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "%s: cannot start the library\n", argv[0]);
        return 1;
    }
    set_color_depth(32);
    const bool xpm = std::string(argv[1]) == "--xpm";
    if (xpm && argc != 4) {
        std::fprintf(stderr, "usage: %s --xpm FILE SIZE\n", argv[0]);
        return 2;
    }
    for (int i = xpm ? 3 : 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "%s: size %s is not between 16 and 1024\n", argv[0], argv[i]);
            return 2;
        }
        BITMAP* big = create_bitmap(size * kSuper, size * kSuper);
        if (!big) {
            std::fprintf(stderr, "%s: out of memory\n", argv[0]);
            return 1;
        }
        paint(big);
        const std::vector<Rgba> pixels = reduce(big, size);
        destroy_bitmap(big);
        const std::string path =
            xpm ? argv[2] : std::string(argv[1]) + "/barcos-" + std::to_string(size) + ".png";
        if (!(xpm ? write_xpm(path, pixels, size) : write_png(path, pixels, size))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
END_OF_MAIN()
