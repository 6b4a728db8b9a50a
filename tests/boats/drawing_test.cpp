// Drawing a boat: the back buffer after Desenha is compared with what the
// library itself draws on a scratch bitmap from the expected sheet rectangle.
#include "boats.h"
#include "common/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace boats;

namespace {

constexpr int kSheetW = 703;
constexpr int kSheetH = 359;
const Frame kFrames[] = {kUp, kDown, kRight, kLeft};

// Sheet colour of frame k (4 = outside every frame): red tells the frame,
// green and blue the sheet column and row, so a shifted rectangle shows.
int sheet_red(int k) { return 40 * (k + 1); }

int frame_at(int col, int row)
{
    for (int k = 0; k < 4; ++k) {
        const Frame& f = kFrames[k];
        if (col >= f.sx && col < f.sx + 2 * f.l && row >= f.sy && row < f.sy + 2 * f.h)
            return k;
    }
    return 4;
}

// Index of the first row where two bitmaps of one size differ, or -1.
int first_different_row(BITMAP* a, BITMAP* b)
{
    const std::size_t bytes = static_cast<std::size_t>(a->w) * ((bitmap_color_depth(a) + 7) / 8);
    for (int r = 0; r < a->h; ++r)
        if (std::memcmp(a->line[r], b->line[r], bytes) != 0)
            return r;
    return -1;
}

class Drawing : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        start_headless(GetParam());
        sheet = create_bitmap(kSheetW, kSheetH);
        for (int row = 0; row < kSheetH; ++row)
            for (int col = 0; col < kSheetW; ++col)
                putpixel(sheet, col, row,
                         makecol(sheet_red(frame_at(col, row)), col & 0xFF, row & 0xFF));
        backdrop = create_bitmap(800, 600);
        for (int row = 0; row < 600; ++row)
            for (int col = 0; col < 800; ++col)
                putpixel(backdrop, col, row, makecol(0, row & 0xFF, col & 0xFF));
        buffer = create_bitmap(800, 600);
        scratch = create_bitmap(800, 600);
        boat.setimg(sheet);
        boat.setbuffer(buffer);
    }
    void TearDown() override
    {
        destroy_bitmap(scratch);
        destroy_bitmap(buffer);
        destroy_bitmap(backdrop);
        destroy_bitmap(sheet);
    }

    void put(short x, short y, const Frame& f)
    {
        set_frame(boat, f);
        boat.setx(x);
        boat.sety(y);
    }

    // Draws the boat on the backdrop, and the library's own drawing of the
    // expected rectangle on the scratch bitmap.
    void draw_both(short x, short y, const Frame& f)
    {
        put(x, y, f);
        blit(backdrop, buffer, 0, 0, 0, 0, 800, 600);
        blit(backdrop, scratch, 0, 0, 0, 0, 800, 600);
        boat.Desenha();
        masked_stretch_blit(sheet, scratch, f.sx, f.sy, 2 * f.l, 2 * f.h, x, y, f.l, f.h);
    }

    void expect_fields(short x, short y, const Frame& f)
    {
        EXPECT_EQ(boat.getx(), x);
        EXPECT_EQ(boat.gety(), y);
        EXPECT_EQ(frame_of(boat), f);
        EXPECT_EQ(boat.getimg(), sheet);
    }

    BITMAP* sheet = nullptr;
    BITMAP* backdrop = nullptr;
    BITMAP* buffer = nullptr;
    BITMAP* scratch = nullptr;
    Personagem boat;
};

struct Placement {
    short x, y;
    int frame;
};

TEST_P(Drawing, EachFrameLandsAtTheBoatsPlace)
{
    const Placement cases[] = {
        {250, 250, 0}, {250, 250, 1}, {300, 400, 2}, {10, 20, 3}, {0, 423, 1}, {623, 535, 2},
        // Partly off the buffer: clipped.
        {-30, 500, 0}, {700, -20, 2}, {760, 580, 3},
    };
    for (const Placement& c : cases) {
        const Frame& f = kFrames[c.frame];
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame << " at " << c.x << "," << c.y);
        draw_both(c.x, c.y, f);
        EXPECT_EQ(first_different_row(buffer, scratch), -1);
        expect_fields(c.x, c.y, f);

        // Independently of the sampling: the boat's rectangle, and only it,
        // shows the frame's colour.
        const int red = getr(makecol(sheet_red(c.frame), 0, 0));
        int inside = 0, wrong = 0;
        for (int row = 0; row < 600; ++row)
            for (int col = 0; col < 800; ++col) {
                const bool in = col >= c.x && col < c.x + f.l && row >= c.y && row < c.y + f.h;
                const int p = getpixel(buffer, col, row);
                if (in && getr(p) == red)
                    ++inside;
                else if (!in && p != getpixel(backdrop, col, row))
                    ++wrong;
            }
        const int visible_w = std::min(800, c.x + f.l) - std::max(0, static_cast<int>(c.x));
        const int visible_h = std::min(600, c.y + f.h) - std::max(0, static_cast<int>(c.y));
        EXPECT_EQ(inside, visible_w * visible_h);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_P(Drawing, MaskColourSkippedNearPinkDrawn)
{
    // At 16 bits (255, 0, 254) packs to the mask itself; (255, 0, 247) is
    // the nearest blue that does not.
    const int near_pink = GetParam() == 16 ? makecol(255, 0, 247) : makecol(255, 0, 254);
    const int pink = makecol(255, 0, 255);
    ASSERT_EQ(pink, bitmap_mask_color(sheet));
    ASSERT_NE(near_pink, pink);
    // Left half of the down frame pink, right half near-pink.
    rectfill(sheet, kDown.sx, kDown.sy, kDown.sx + kDown.l - 1, kDown.sy + 2 * kDown.h - 1, pink);
    rectfill(sheet, kDown.sx + kDown.l, kDown.sy, kDown.sx + 2 * kDown.l - 1,
             kDown.sy + 2 * kDown.h - 1, near_pink);

    draw_both(250, 250, kDown);
    EXPECT_EQ(first_different_row(buffer, scratch), -1);
    int shown_backdrop = 0, drawn = 0;
    for (int row = 250; row < 250 + 177; ++row)
        for (int col = 250; col < 250 + 65; ++col) {
            const int p = getpixel(buffer, col, row);
            if (p == getpixel(backdrop, col, row))
                ++shown_backdrop;
            else if (p == near_pink)
                ++drawn;
        }
    EXPECT_GT(shown_backdrop, 0);
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(shown_backdrop + drawn, 65 * 177);
}

TEST_P(Drawing, NothingDrawnFromColumn800)
{
    for (short x : {800, 801, 1000, 32767})
        for (short y : {0, 250, -100})
            for (const Frame& f : {kUp, kRight}) {
                SCOPED_TRACE(::testing::Message() << x << "," << y << " " << f);
                put(x, y, f);
                blit(backdrop, buffer, 0, 0, 0, 0, 800, 600);
                boat.Desenha();
                EXPECT_EQ(first_different_row(buffer, backdrop), -1);
                expect_fields(x, y, f);
            }
}

// Boats driven far away (up to the 16-bit wrap) are clipped: the buffer is a
// window into a larger bitmap, and the frame around it must stay untouched.
TEST_P(Drawing, FarCoordinatesAreClippedSafely)
{
    constexpr int kGuard = 200;
    BITMAP* outer = create_bitmap(800 + 2 * kGuard, 600 + 2 * kGuard);
    BITMAP* expected = create_bitmap(800 + 2 * kGuard, 600 + 2 * kGuard);
    BITMAP* window = create_sub_bitmap(outer, kGuard, kGuard, 800, 600);
    ASSERT_TRUE(outer && expected && window);
    const int guard = makecol(1, 2, 3);
    boat.setbuffer(window);

    const short coords[] = {32767, -32768, 32700, -32700, 32766, -32767, -100, 700};
    for (short x : coords)
        for (short y : coords)
            for (const Frame& f : {kUp, kRight}) {
                SCOPED_TRACE(::testing::Message() << x << "," << y << " " << f);
                put(x, y, f);
                clear_to_color(outer, guard);
                blit(backdrop, window, 0, 0, 0, 0, 800, 600);
                boat.Desenha();

                blit(backdrop, scratch, 0, 0, 0, 0, 800, 600);
                masked_stretch_blit(sheet, scratch, f.sx, f.sy, 2 * f.l, 2 * f.h, x, y, f.l,
                                    f.h);
                clear_to_color(expected, guard);
                blit(scratch, expected, 0, 0, kGuard, kGuard, 800, 600);
                EXPECT_EQ(first_different_row(outer, expected), -1);
                expect_fields(x, y, f);

                const bool off = x >= 800 || y >= 600 || x + f.l <= 0 || y + f.h <= 0;
                if (off) {
                    EXPECT_EQ(first_different_row(scratch, backdrop), -1);
                }
            }
    boat.setbuffer(buffer);
    destroy_bitmap(window);
    destroy_bitmap(expected);
    destroy_bitmap(outer);
}

INSTANTIATE_TEST_SUITE_P(Depths, Drawing, ::testing::Values(32, 16),
                         [](const auto& info) { return std::to_string(info.param) + "bit"; });

} // namespace
