/*
 * Redraws the game's menu, credits and game frames in memory with Allegro, and turns them into
 * 0xRRGGBB pixels to compare with a grab of the real screen. The constructor loads the bitmaps at
 * one depth and the destructor frees them. The drawing methods start from a fresh bitmap from
 * blank, draw in the game's order and convert through to_picture. sea_positions and boat_shown
 * work the other way round: given a grab, they tell where the sea is, or whether a boat is at a
 * given place.
 */
#include "scene.h"

#include "state/zonas.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace e2e {

namespace {

void start_library()
{
    // Several Scenes may be built in one process; the flag keeps the library from being installed
    // again.
    static bool started = false;
    if (!started) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        started = true;
    }
}

BITMAP* load(const char* name)
{
    const std::string path = xharness::run_directory() + "/Arquivos/Imagens/" + name;
    BITMAP* b = load_bitmap(path.c_str(), nullptr);
    if (!b) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        std::abort();
    }
    return b;
}

// A channel of `bits` bits widened to 8 by repeating its bits, as the
// harness reads the server's pixels.
std::uint32_t widen(std::uint32_t v, int bits)
{
    // Copies are appended until at least 8 bits are filled, then the surplus low bits are dropped.
    // For v = 16 of 5 bits: 10000 10000 is 528, shifted right by 2 gives 132; 31 gives 255, so
    // full stays full.
    std::uint32_t out = 0;
    int filled = 0;
    for (; filled < 8; filled += bits)
        out = (out << bits) | v;
    return (out >> (filled - 8)) & 0xff;
}

} // namespace

Scene::Scene(int depth, const std::string& words, bool regata) : depth_(depth), regata_(regata)
{
    start_library();
    // Must come before the loads, which convert the pictures to the library's current depth.
    set_color_depth(depth);
    // An 8-bit screen starts with the library's default palette, and the
    // game sets none: loaded pictures are matched to it.
    if (depth == 8)
        set_palette(default_palette);
    // The game's loads, in its order; the cursor's image is a second load
    // of player 1's sheet, the same pixels as sheet1_.
    sea_ = load("mar.bmp");
    sheet1_ = load("Objeto1b.bmp");
    sheet2_ = load("Objeto2b.bmp");
    root_ = load((words + (regata ? "Menuregata.bmp" : "Menuraiz.bmp")).c_str());
    credits_ = load((words + "Menucreditos.bmp").c_str());
    sea_rgb_ = to_picture(sea_);
}

Scene::~Scene()
{
    for (BITMAP* b : {sea_, sheet1_, sheet2_, root_, credits_})
        destroy_bitmap(b);
}

BITMAP* Scene::blank() const
{
    // The depth is passed explicitly because the library's current one is that of the Scene built
    // last. New bitmaps have undefined contents, hence the clear. The caller destroys the result.
    BITMAP* b = create_bitmap_ex(depth_, 800, 600);
    clear_bitmap(b);
    return b;
}

Picture Scene::to_picture(BITMAP* b) const
{
    Picture out(b->w, b->h);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const std::uint32_t p = static_cast<std::uint32_t>(getpixel(b, x, y));
            std::uint32_t r, g, bl;
            switch (depth_) {
            case 8: {
                const RGB& c = default_palette[p];
                r = widen(c.r, 6);
                g = widen(c.g, 6);
                bl = widen(c.b, 6);
                break;
            }
            case 15:
                r = widen((p >> _rgb_r_shift_15) & 31, 5);
                g = widen((p >> _rgb_g_shift_15) & 31, 5);
                bl = widen((p >> _rgb_b_shift_15) & 31, 5);
                break;
            case 16:
                r = widen((p >> _rgb_r_shift_16) & 31, 5);
                g = widen((p >> _rgb_g_shift_16) & 63, 6);
                bl = widen((p >> _rgb_b_shift_16) & 31, 5);
                break;
            default:
                r = static_cast<std::uint32_t>(getr_depth(depth_, static_cast<int>(p)));
                g = static_cast<std::uint32_t>(getg_depth(depth_, static_cast<int>(p)));
                bl = static_cast<std::uint32_t>(getb_depth(depth_, static_cast<int>(p)));
            }
            out.set(x, y, (r << 16) | (g << 8) | bl);
        }
    return out;
}

Picture Scene::menu(int option) const
{
    BITMAP* b = blank();
    draw_sprite(b, root_, 0, 0);
    // Options count from 1, the array from 0.
    const OpcaoDaRaiz& o = opcoes_da_raiz(regata_).opcoes[option - 1];
    masked_stretch_blit(sheet1_, b, 348, 154, 354, 130, o.cursor_x, o.cursor_y, 111, 40);
    Picture p = to_picture(b);
    destroy_bitmap(b);
    return p;
}

Picture Scene::credits() const
{
    BITMAP* b = blank();
    draw_sprite(b, credits_, 0, 0);
    Picture p = to_picture(b);
    destroy_bitmap(b);
    return p;
}

Picture Scene::game(int sea_y, const Boat& p1, const Boat& p2) const
{
    BITMAP* b = blank();
    draw_sprite(b, sea_, 0, sea_y);
    // Player 2 is drawn last, so it covers player 1 where they overlap.
    for (auto [sheet, boat] : {std::pair{sheet1_, p1}, std::pair{sheet2_, p2}}) {
        const Frame& f = boat.frame;
        masked_stretch_blit(sheet, b, f.sx, f.sy, 2 * f.l, 2 * f.h, boat.x, boat.y, f.l, f.h);
    }
    Picture p = to_picture(b);
    destroy_bitmap(b);
    return p;
}

std::vector<int> Scene::sea_positions(const Picture& shown, int x0, int x1) const
{
    std::vector<int> found;
    // The range holds 585 positions, one period of the sea, and reads rows 616 to 1799 of its
    // picture. All matches are returned, so the caller can tell a unique answer from an ambiguous
    // one.
    for (int top = sea_top_min; top <= sea_top_max; ++top) {
        bool same = true;
        for (int y = 0; y < shown.height && same; ++y)
            for (int x = x0; x <= x1 && same; ++x)
                same = shown.at(x, y) == sea_rgb_.at(x, y - top);
        if (same)
            found.push_back(top);
    }
    return found;
}

bool Scene::boat_shown(const Picture& shown, int player, const Boat& boat) const
{
    const Frame& f = boat.frame;
    BITMAP* b = create_bitmap_ex(depth_, f.l, f.h);
    const int mask = bitmap_mask_color(b);
    // Filling with the mask colour marks what the boat leaves undrawn: pixels still of that colour
    // afterwards are transparent and are not compared. Pixels beyond the picture's edges are
    // skipped too, so a boat partly outside can match.
    clear_to_color(b, mask);
    masked_stretch_blit(player == 1 ? sheet1_ : sheet2_, b, f.sx, f.sy, 2 * f.l, 2 * f.h, 0, 0,
                        f.l, f.h);
    const Picture drawn = to_picture(b);
    bool same = true;
    for (int y = 0; y < f.h && same; ++y)
        for (int x = 0; x < f.l && same; ++x) {
            const int sx = boat.x + x;
            const int sy = boat.y + y;
            if (getpixel(b, x, y) == mask || sx < 0 || sy < 0 || sx >= shown.width ||
                sy >= shown.height)
                continue;
            same = shown.at(sx, sy) == drawn.at(x, y);
        }
    destroy_bitmap(b);
    return same;
}

} // namespace e2e
