// The generated pictures, loaded the way the game loads them (converted to a
// 32-bit screen depth), against the layout the game's code depends on.
#include "common/headless.h"
#include "platform/folha_de_letras.h"
#include "race_rules/folha_de_boias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Both corners belong to the rectangle, so its width is x1 - x0 + 1, and loops over it run with
// <=.
struct Rect {
    int x0, y0, x1, y1;  // inclusive
    bool has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Turns a corner and a size into inclusive bounds: sized(173, 5, 130, 354) is {173, 5, 302, 358}.
Rect sized(int x, int y, int w, int h) { return {x, y, x + w - 1, y + h - 1}; }

// In the same 0xRRGGBB form as Picture's pixels, so the two compare directly. Allegro takes this
// colour as transparent when it draws true-colour sprites.
constexpr int kPink = 0xFF00FF;

// The largest difference in a single channel, not a sum: 0x102030 against 0x142018 differs by 4, 0
// and 24, so the distance is 24.
int distance(int a, int b)
{
    const int dr = std::abs(((a >> 16) & 255) - ((b >> 16) & 255));
    const int dg = std::abs(((a >> 8) & 255) - ((b >> 8) & 255));
    const int db = std::abs((a & 255) - (b & 255));
    return std::max({dr, dg, db});
}

// Brightness from 0 to 255 in whole numbers, green weighing most: white gives 2550 / 10 = 255,
// pure pink (765 + 255) / 10 = 102.
int luma(int p) { return (((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10; }

// A picture as 0xRRGGBB pixels, read once per test program.
struct Picture {
    // Both stay 0, with px empty, when the file could not be loaded.
    int w = 0, h = 0;
    std::vector<int> px;
    // Rows lie one after another, top row first. Nothing checks the range here, so a test that
    // reads fixed places asserts the picture's size before it does.
    int at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

Picture read_picture(const std::string& path)
{
    // The depth has to be set before the load, because load_bitmap converts to the colour depth
    // current at that moment.
    start_headless(32);
    Picture p;
    BITMAP* b = load_bitmap(path.c_str(), nullptr);
    // A missing file is not reported here: the caller gets a 0 by 0 picture, which then fails its
    // check of the size.
    if (!b)
        return p;
    p.w = b->w;
    p.h = b->h;
    p.px.resize(static_cast<std::size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // The order of the channels inside a 32-bit Allegro pixel can vary, so each is taken
            // out by Allegro's own function and packed again as 0xRRGGBB. The constants in the
            // tests rely on that order.
            const int c = getpixel(b, x, y);
            p.px[static_cast<std::size_t>(y) * p.w + x] = getr32(c) << 16 | getg32(c) << 8 | getb32(c);
        }
    destroy_bitmap(b);
    return p;
}

// Loads on the first request and hands out the stored copy afterwards. The reference stays good
// while other pictures are added, since a std::map does not move its elements; tests that hold two
// pictures at once depend on this.
const Picture& picture(const std::string& name)
{
    static std::map<std::string, Picture> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, read_picture(std::string(PICTURE_DIR) + "/" + name)).first;
    return it->second;
}

// Paths relative to the generator's output directory and to PICTURE_DIR alike. The en/ entries
// also need the generator to make that subdirectory, as it starts from an empty directory.
const char* const kNames[] = {"mar.bmp", "Objeto1b.bmp", "Objeto2b.bmp", "Menuraiz.bmp",
                              "Menucreditos.bmp", "Letras.bmp",
                              "en/Menuraiz.bmp", "en/Menucreditos.bmp", "Menuregata.bmp",
                              "Menurecordes.bmp", "en/Menuregata.bmp", "en/Menurecordes.bmp"};

// A picture that fails to load shows up here as 0 by 0. The checks are EXPECT, so one wrong
// picture does not hide the next. The letter and buoy sheets are measured against the constants of
// their own headers.
TEST(Pictures, EachHasItsSize)
{
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"mar.bmp", 800, 1800},     {"Objeto1b.bmp", 703, 359},   {"Objeto2b.bmp", 703, 359},
        {"Menuraiz.bmp", 800, 600}, {"Menucreditos.bmp", 800, 600},
        {"Letras.bmp", folha_de_letras::folha_l, folha_de_letras::folha_h},
        {"Boias.bmp", folha_de_boias::largura, folha_de_boias::altura},
        {"en/Menuraiz.bmp", 800, 600}, {"en/Menucreditos.bmp", 800, 600},
        {"Menuregata.bmp", 800, 600}, {"Menurecordes.bmp", 800, 600},
        {"en/Menuregata.bmp", 800, 600}, {"en/Menurecordes.bmp", 800, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture& p = picture(c.name);
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
    }
}

// ---- The race's buoys ----------------------------------------------------

TEST(Buoys, FourDiscsOnTheMaskEachItsOwnColour)
{
    const Picture& p = picture("Boias.bmp");
    constexpr int mask = 0xff00ff;
    // Two entries for each dono, left half then right half: dono d fills places 2d and 2d + 1, so
    // dono 3 is at 6 and 7.
    std::vector<int> middles;
    for (int dono = 0; dono < 4; ++dono) {
        SCOPED_TRACE(dono);
        const Recorte r = folha_de_boias::boia(dono);
        // Round: the corners are mask, the rim and the middle are not.
        for (const auto& [x, y] : {std::pair{0, 0}, {r.l - 1, 0}, {0, r.h - 1}, {r.l - 1, r.h - 1}})
            EXPECT_EQ(p.at(r.x + x, r.y + y), mask);
        // The rim is tested one pixel in from the top and from the left, the middle four rows
        // below the centre.
        for (const auto& [x, y] : {std::pair{r.l / 2, 1}, {1, r.h / 2}, {r.l / 2, r.h / 2 + 4}})
            EXPECT_NE(p.at(r.x + x, r.y + y), mask);
        // The colour of a gate's state, left half and right half.
        middles.push_back(p.at(r.x + 5, r.y + r.h / 2 + 5));
        // Mirrors the left sample: offsets 5 and r.l - 6 are equally far from their own sides.
        middles.push_back(p.at(r.x + r.l - 6, r.y + r.h / 2 + 5));
    }
    // Dono 0 has one colour in both halves, and donos 0, 1 and 2 differ in the left half. Dono 3
    // is split: its left half has the colour of dono 1, its right half that of dono 2.
    EXPECT_EQ(middles[0], middles[1]);
    EXPECT_NE(middles[0], middles[2]);
    EXPECT_NE(middles[2], middles[4]);
    EXPECT_EQ(middles[6], middles[2]);
    EXPECT_EQ(middles[7], middles[4]);
    // The rope's floats: small discs, a gate not taken's apart from the
    // players', player 1's red and player 2's blue as their buoys.
    std::vector<int> floats;
    // The same order of samples as for the large discs: places 2d and 2d + 1 for dono d. The two
    // points mirror each other: for a float 12 wide they would be at offsets 4 and 7.
    for (int dono = 0; dono < 4; ++dono) {
        SCOPED_TRACE(dono);
        const Recorte f = folha_de_boias::boia_do_cabo(dono);
        EXPECT_EQ(p.at(f.x, f.y), mask);
        EXPECT_EQ(p.at(f.x + f.l - 1, f.y + f.h - 1), mask);
        floats.push_back(p.at(f.x + 1 + f.l / 4, f.y + f.h / 2));
        floats.push_back(p.at(f.x + f.l - 2 - f.l / 4, f.y + f.h / 2));
    }
    EXPECT_EQ(floats[0], floats[1]);
    EXPECT_NE(floats[0], floats[2]);
    EXPECT_NE(floats[2], floats[4]);
    EXPECT_EQ(floats[6], floats[2]);
    EXPECT_EQ(floats[7], floats[4]);
}

// ---- The sea -------------------------------------------------------------

TEST(Sea, RowsRepeatAfter585FromRow615To1214)
{
    const Picture& sea = picture("mar.bmp");
    // The comparison below reaches row 1214 + 585 = 1799, the last one of a picture of this
    // height.
    ASSERT_EQ(sea.h, 1800);
    int differing_rows = 0;
    for (int r = 615; r <= 1214; ++r)
        for (int x = 0; x < sea.w; ++x)
            if (sea.at(x, r) != sea.at(x, r + 585)) {
                // Counts rows, not pixels: the break after the first difference gives one failure
                // message for a row, naming the column where it starts.
                ++differing_rows;
                ADD_FAILURE() << "row " << r << " differs from row " << r + 585 << " at x " << x;
                break;
            }
    EXPECT_EQ(differing_rows, 0);
}

TEST(Sea, IsBlueWaterWithFoamAndNoPink)
{
    const Picture& sea = picture("mar.bmp");
    ASSERT_EQ(sea.w, 800);
    long pink = 0, bluish = 0, light = 0;
    int darkest = 255, brightest = 0;
    for (int p : sea.px) {
        // Comparisons add 0 or 1, so these sums count pixels.
        pink += p == kPink;
        bluish += (p & 255) > ((p >> 16) & 255);
        light += luma(p) > 190;
        darkest = std::min(darkest, luma(p));
        brightest = std::max(brightest, luma(p));
    }
    EXPECT_EQ(pink, 0);
    // Of 800 x 1800 = 1440000 pixels, more than 1296000 must have more blue than red; a pure grey
    // does not count.
    EXPECT_GT(bluish, static_cast<long>(sea.px.size()) * 9 / 10);
    EXPECT_GT(light, 1000) << "foam";
    EXPECT_GT(brightest - darkest, 120) << "depth shading and waves";
}

TEST(Sea, DiffersWithinOnePeriod)
{
    // A period shorter than 585 rows would show as a repeating band.
    const Picture& sea = picture("mar.bmp");
    ASSERT_EQ(sea.h, 1800);
    // The first five divide 585 (by 15, 13, 9, 5 and 3) and 292 is its half rounded down. At each
    // shift, fewer than 400 of the 800 columns of row 700 may find their own colour again.
    for (int shift : {39, 45, 65, 117, 195, 292}) {
        SCOPED_TRACE(shift);
        long same = 0;
        for (int x = 0; x < sea.w; ++x)
            same += sea.at(x, 700) == sea.at(x, 700 + shift);
        EXPECT_LT(same, sea.w / 2);
    }
}

// ---- The boat sheets -----------------------------------------------------

enum class Bow { Top, Bottom, Right, Left };

// The bow tells which way the boat points and also how the frame lies: Top and Bottom are upright,
// with the long axis down the sheet, Right and Left lie along it.
struct Frame {
    const char* name;
    Rect r;
    Bow bow;
};

// Together the frames reach column 702 (left) and row 358 (up and down), which is why the tests
// ask for a sheet of at least 703 by 359 before reading pixels. They do not overlap.
const Frame kFrames[] = {
    {"up", sized(173, 5, 130, 354), Bow::Top},
    {"down", sized(11, 5, 130, 354), Bow::Bottom},
    {"right", sized(348, 154, 354, 130), Bow::Right},
    {"left", sized(349, 3, 354, 130), Bow::Left},
};

bool in_some_frame(int x, int y)
{
    return std::any_of(std::begin(kFrames), std::end(kFrames),
                       [&](const Frame& f) { return f.r.has(x, y); });
}

// Boat pixels across the frame at a given distance along its long axis,
// counted from the frame's top (upright frames) or left (lying frames).
int beam_at(const Picture& p, const Frame& f, int along)
{
    // The long axis is y for an upright frame and x for a lying one; the loop runs over the other
    // axis, 130 pixels in all four frames.
    const bool upright = f.bow == Bow::Top || f.bow == Bow::Bottom;
    int n = 0;
    const int across = upright ? f.r.x1 - f.r.x0 + 1 : f.r.y1 - f.r.y0 + 1;
    for (int i = 0; i < across; ++i) {
        const int x = upright ? f.r.x0 + i : f.r.x0 + along;
        const int y = upright ? f.r.y0 + along : f.r.y0 + i;
        n += p.at(x, y) != kPink;
    }
    return n;
}

// The parameter is the file name of a sheet, so each test below runs once for either player's
// boat.
class Sheet : public ::testing::TestWithParam<const char*> {
protected:
    const Picture& sheet() const { return picture(GetParam()); }
};

TEST_P(Sheet, IsPinkOutsideTheFrames)
{
    const Picture& p = sheet();
    ASSERT_GE(p.w, 703);
    ASSERT_GE(p.h, 359);
    long stray = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            stray += !in_some_frame(x, y) && p.at(x, y) != kPink;
    EXPECT_EQ(stray, 0);
}

TEST_P(Sheet, EachFrameHoldsOneBoatWithAPinkMargin)
{
    const Picture& p = sheet();
    ASSERT_GE(p.w, 703);
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.name);
        long boat = 0, rim = 0;
        // The bounds start at the opposite sides, so the first hull pixel replaces all four and
        // later ones can only widen them.
        int left = f.r.x1, right = f.r.x0, top = f.r.y1, bottom = f.r.y0;
        for (int y = f.r.y0; y <= f.r.y1; ++y)
            for (int x = f.r.x0; x <= f.r.x1; ++x) {
                // A rim two pixels wide: columns x0, x0 + 1, x1 - 1 and x1, and the same for rows.
                // With no hull on it, the distances of 2 checked below are the smallest possible.
                const bool on_rim = x < f.r.x0 + 2 || x > f.r.x1 - 2 || y < f.r.y0 + 2 || y > f.r.y1 - 2;
                const bool hull = p.at(x, y) != kPink;
                boat += hull;
                rim += on_rim && hull;
                if (hull) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        // 130 x 354 = 46020 for every frame, so the hull needs more than 23010 pixels.
        const long area = long(f.r.x1 - f.r.x0 + 1) * (f.r.y1 - f.r.y0 + 1);
        EXPECT_GT(boat, area / 2) << "the hull fills most of the frame";
        EXPECT_EQ(rim, 0) << "the hull keeps clear of the frame's edge";
        // It reaches within two sheet pixels (one on the screen) of every
        // side, so that boats blocked against each other look as if they touch.
        EXPECT_EQ(left - f.r.x0, 2);
        EXPECT_EQ(f.r.x1 - right, 2);
        EXPECT_EQ(top - f.r.y0, 2);
        EXPECT_EQ(f.r.y1 - bottom, 2);
        // One boat: the beam is never zero between the two ends of the hull.
        const int length = f.bow == Bow::Top || f.bow == Bow::Bottom ? f.r.y1 - f.r.y0 + 1
                                                                     : f.r.x1 - f.r.x0 + 1;
        // First and last positions along the frame where there is any hull. The search for gaps
        // runs between them, so the pink margin at both ends is not taken for a gap.
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i)
            if (beam_at(p, f, i) > 0) {
                if (first < 0)
                    first = i;
                last = i;
            }
        for (int i = first; i <= last; ++i)
            ASSERT_GT(beam_at(p, f, i), 0) << "gap at " << i;
    }
}

TEST_P(Sheet, EachBoatHeadsItsFramesWay)
{
    // The bow tapers to a point, the transom is square: near the bow end of
    // the frame the hull is much narrower than near the other end.
    const Picture& p = sheet();
    ASSERT_GE(p.w, 703);
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.name);
        const bool upright = f.bow == Bow::Top || f.bow == Bow::Bottom;
        const int length = upright ? f.r.y1 - f.r.y0 + 1 : f.r.x1 - f.r.x0 + 1;
        // beam_at counts from the top or the left, so in the Top and Left frames the low end is
        // the bow; in the other two it is the stern.
        const bool bow_first = f.bow == Bow::Top || f.bow == Bow::Left;
        // A tenth of the way in from either end: with a length of 354, positions 35 and 318.
        const int near_start = beam_at(p, f, length / 10);
        const int near_end = beam_at(p, f, length - 1 - length / 10);
        const int bow = bow_first ? near_start : near_end;
        const int stern = bow_first ? near_end : near_start;
        EXPECT_GT(stern, 80);
        // The bow must be narrower than two thirds of the stern, without dividing: for a stern of
        // 90, 59 passes (177 < 180) and 60 does not.
        EXPECT_LT(bow * 3, stern * 2) << "bow " << bow << ", stern " << stern;
    }
}

TEST_P(Sheet, HullHasHardEdgesAgainstThePink)
{
    // Pixels close to pink but not pink would be drawn as a pinkish halo.
    const Picture& p = sheet();
    long halo = 0;
    // 0xE020E0, for one, is 32 away from pink and would count as halo; plain red is 255 away in
    // blue and does not.
    for (int c : p.px)
        halo += c != kPink && distance(c, kPink) < 100;
    EXPECT_EQ(halo, 0);
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, Sheet, ::testing::Values("Objeto1b.bmp", "Objeto2b.bmp"),
                         [](const auto& info) {
                             // Test names may not contain a dot, so the extension is cut off:
                             // "Objeto1b.bmp" becomes "Objeto1b".
                             return std::string(info.param).substr(0, 8);
                         });

struct Hues {
    double red = 0, blue = 0;  // shares of the boat's pixels
};

// Pink is left out of the total, so the shares do not depend on how much of the sheet the boats
// cover.
Hues hues(const Picture& p)
{
    long red = 0, blue = 0, n = 0;
    for (int c : p.px)
        if (c != kPink) {
            const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            red += r > g + 60 && r > b + 60;
            // Blue needs a lead of only 30 over green, so lighter blues count: 0x2878A0 (40, 120,
            // 160) passes. No pixel can be both red and blue, as each must exceed the other.
            blue += b > r + 60 && b > g + 30;
            ++n;
        }
    // A sheet without boat pixels, or one that failed to load, gives two zeros instead of 0 / 0,
    // and then fails the lower limits of the test.
    if (n == 0)
        return {};
    return {double(red) / n, double(blue) / n};
}

TEST(Sheets, PlayerOneIsRedAndPlayerTwoBlue)
{
    const Hues one = hues(picture("Objeto1b.bmp"));
    const Hues two = hues(picture("Objeto2b.bmp"));
    EXPECT_GT(one.red, 0.3);
    EXPECT_LT(one.blue, 0.1);
    EXPECT_GT(two.blue, 0.3);
    EXPECT_LT(two.red, 0.1);
}

// ---- The menus -----------------------------------------------------------

// Ink: pixels that stand out from the board behind the labels. The board is
// an even vertical gradient, so its colour at the reference column stands
// for the whole row.
struct Board {
    // A reference, not a copy: the picture must outlive the board, as those kept by picture() do.
    const Picture& p;
    Rect area;
    // A column that must be bare board in every row examined. It may lie outside the area, as on
    // the credits' back zone, where it is 70 and the area starts at 230.
    int reference_x;
    bool ink(int x, int y) const { return distance(p.at(x, y), p.at(reference_x, y)) > 16; }
};

// The text only names the zone in failure messages and is never compared with the picture, so the
// Portuguese words serve for the English pictures too.
struct Label {
    const char* text;
    Rect zone;
};

// Two separate checks: enough of the zone differs from the board, and the zone holds both dark and
// light pixels. For JOGAR, 275 x 55 = 15125 pixels, more than 7562 must be ink.
void expect_legible_inside(const Board& b, const Label& l)
{
    SCOPED_TRACE(l.text);
    long ink = 0;
    int lo = 255, hi = 0;
    for (int y = l.zone.y0; y <= l.zone.y1; ++y)
        for (int x = l.zone.x0; x <= l.zone.x1; ++x) {
            ink += b.ink(x, y);
            lo = std::min(lo, luma(b.p.at(x, y)));
            hi = std::max(hi, luma(b.p.at(x, y)));
        }
    const long area = long(l.zone.x1 - l.zone.x0 + 1) * (l.zone.y1 - l.zone.y0 + 1);
    EXPECT_GT(ink, area / 2) << "a button marks the zone";
    EXPECT_GT(hi - lo, 140) << "the label stands out from its button";
}

// Every ink pixel of the board lies inside one of the zones.
void expect_no_ink_outside(const Board& b, const std::vector<Label>& labels)
{
    long stray = 0;
    for (int y = b.area.y0; y <= b.area.y1; ++y)
        for (int x = b.area.x0; x <= b.area.x1; ++x) {
            const bool zoned = std::any_of(labels.begin(), labels.end(),
                                           [&](const Label& l) { return l.zone.has(x, y); });
            // The order matters: stray grows only for ink outside the zones. The first five places
            // are printed and the rest are just counted, so a badly placed label does not flood
            // the output.
            if (!zoned && b.ink(x, y) && ++stray <= 5)
                ADD_FAILURE() << "ink outside the zones at " << x << "," << y;
        }
    EXPECT_EQ(stray, 0);
}

// The rows between the zones, 321 to 334 and 385 to 401, belong to none of them and must be bare
// board.
const std::vector<Label> kRootLabels = {
    {"JOGAR", {260, 266, 534, 320}},
    {"CREDITOS", {200, 335, 603, 384}},
    {"SAIR", {290, 402, 481, 448}},
};

// Both languages: the English pictures have the same zones.
TEST(RootMenu, OptionsAreLegibleInsideTheirZonesOnly)
{
    for (const char* name : {"Menuraiz.bmp", "en/Menuraiz.bmp"}) {
        SCOPED_TRACE(name);
        const Picture& p = picture(name);
        ASSERT_EQ(p.w, 800);
        const Board board{p, {80, 246, 720, 468}, 80};
        for (const Label& l : kRootLabels)
            expect_legible_inside(board, l);
        expect_no_ink_outside(board, kRootLabels);
    }
    // Catches the same picture stored under both paths, which would pass all the checks above.
    EXPECT_NE(picture("Menuraiz.bmp").px, picture("en/Menuraiz.bmp").px) << "the words differ";
}

TEST(RootMenu, CursorPlacesArePlain)
{
  for (const char* name : {"Menuraiz.bmp", "en/Menuraiz.bmp"}) {
    SCOPED_TRACE(name);
    const Picture& p = picture(name);
    ASSERT_EQ(p.w, 800);
    // Three places of 111 by 40 pixels, one beside each option; the first covers columns 153 to
    // 263 and rows 275 to 314.
    for (const Rect& r : {sized(153, 275, 111, 40), sized(90, 340, 111, 40), sized(176, 403, 111, 40)}) {
        SCOPED_TRACE(testing::Message() << "cursor at " << r.x0 << "," << r.y0);
        int worst = 0;
        // Everything is measured against the top left pixel, so the board's own gradient over 40
        // rows has to fit in the limit of 20 too.
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                worst = std::max(worst, distance(p.at(x, y), p.at(r.x0, r.y0)));
        EXPECT_LE(worst, 20);
    }
  }
}

TEST(Credits, VoltarIsLegibleInsideTheBackZoneOnly)
{
  for (const char* name : {"Menucreditos.bmp", "en/Menucreditos.bmp"}) {
    SCOPED_TRACE(name);
    const Picture& p = picture(name);
    ASSERT_EQ(p.w, 800);
    const std::vector<Label> back = {{"VOLTAR", {260, 533, 524, 575}}};
    // The board around the back zone, between the two boats drawn beside it.
    const Board board{p, {230, 505, 560, 585}, 70};
    expect_legible_inside(board, back[0]);
    expect_no_ink_outside(board, back);
  }
}

TEST(Credits, TextFillsTheBoardAboveTheBackZone)
{
  for (const char* name : {"Menucreditos.bmp", "en/Menucreditos.bmp"}) {
    SCOPED_TRACE(name);
    const Picture& p = picture(name);
    ASSERT_EQ(p.w, 800);
    const Board board{p, {70, 110, 730, 500}, 70};
    int rows_with_text = 0;
    for (int y = board.area.y0; y <= board.area.y1; ++y) {
        int ink = 0;
        for (int x = board.area.x0; x <= board.area.x1; ++x)
            ink += board.ink(x, y);
        // A row counts as text with more than 20 ink pixels out of its 661, so a few specks do not
        // make one. More than 150 of the 391 rows must count.
        rows_with_text += ink > 20;
    }
    EXPECT_GT(rows_with_text, 150) << "a title and several lines of text";
  }
}

TEST(Menus, UseNoPink)
{
    for (const char* name : {"Menuraiz.bmp", "Menucreditos.bmp", "en/Menuraiz.bmp",
                             "en/Menucreditos.bmp", "Menuregata.bmp", "Menurecordes.bmp",
                             "en/Menuregata.bmp", "en/Menurecordes.bmp"}) {
        SCOPED_TRACE(name);
        const Picture& p = picture(name);
        // An empty picture has no pink either and would pass the count below.
        ASSERT_FALSE(p.px.empty());
        EXPECT_EQ(std::count(p.px.begin(), p.px.end(), kPink), 0);
    }
}

// ---- The glyph sheet ----------------------------------------------------

// Three colours only; every letter is ink ringed by outline, so that it reads
// on any backdrop: no ink touches the pink, not even at a corner; and every
// cell but the space's holds a glyph of its own.
TEST(LetterSheet, EachCellADistinctOutlinedGlyph)
{
    namespace f = folha_de_letras;
    const Picture& p = picture("Letras.bmp");
    ASSERT_EQ(p.w, f::folha_l);
    ASSERT_EQ(p.h, f::folha_h);
    std::vector<std::vector<int>> cells;
    for (int i = 0; i < f::quantos; ++i) {
        SCOPED_TRACE(i);
        // Cells are numbered along the rows: the remainder gives the column and the quotient the
        // row, each then scaled to pixels. % and / are applied before the multiplication, from
        // left to right.
        const int cx = i % f::colunas * f::celula_l, cy = i / f::colunas * f::celula_h;
        std::vector<int> cell;
        int ink = 0;
        for (int y = cy; y < cy + f::celula_h; ++y)
            for (int x = cx; x < cx + f::celula_l; ++x) {
                const int c = p.at(x, y);
                ASSERT_TRUE(c == f::tinta || c == f::contorno || c == f::fundo) << std::hex << c;
                cell.push_back(c);
                if (c != f::tinta)
                    continue;
                ++ink;
                // Looks at the ink pixel and its eight neighbours. The test for being inside the
                // cell comes first, so a neighbouring cell or a place off the sheet is never read;
                // ink on the cell's border fails right there.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const bool inside = x + dx >= cx && x + dx < cx + f::celula_l &&
                                            y + dy >= cy && y + dy < cy + f::celula_h;
                        ASSERT_TRUE(inside) << "ink on the cell's edge at " << x << ", " << y;
                        ASSERT_NE(p.at(x + dx, y + dy), f::fundo) << x << ", " << y;
                    }
            }
        // Holds in both directions: the space must have no ink, and any other character must have
        // some.
        EXPECT_EQ(ink == 0, f::caracteres[i] == U' ');
        // Compared with all the earlier cells, pixel by pixel, so a glyph drawn twice is reported
        // for the later of the two.
        for (const auto& other : cells)
            EXPECT_NE(cell, other);
        cells.push_back(cell);
    }
}

// ---- The generator -------------------------------------------------------

std::string file_bytes(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which the caller checks for.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string temp_dir()
{
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's. On failure the result is an empty string; on success the caller has to remove the
    // directory.
    char name[] = "/tmp/pictures_test_XXXXXX";
    return mkdtemp(name) ? name : "";
}

int run_generator(const std::string& args)
{
    // The arguments go to the shell as they are, so callers quote their paths. Leak detection is
    // off because, in a build with the address sanitizer, a leak report would turn a good run into
    // a nonzero exit status.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" MAKE_PICTURES "' " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // -1 stands for a command that did not exit normally; it cannot be mistaken for an exit
    // status, which runs from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Generator, WritesTheSameBytesOnEveryRun)
{
    const std::string a = temp_dir(), b = temp_dir();
    // With an empty name the paths below would point into the root directory.
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    ASSERT_EQ(run_generator("'" + a + "'"), 0);
    ASSERT_EQ(run_generator("'" + b + "'"), 0);
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const std::string first = file_bytes(a + "/" + name);
        EXPECT_FALSE(first.empty());
        // Plain == inside EXPECT_TRUE, so that a difference does not print whole bitmaps into the
        // log.
        EXPECT_TRUE(first == file_bytes(b + "/" + name));
        // The pictures in PICTURE_DIR must be exactly what the generator writes now: after a
        // change to the generator that alters its output, they have to be generated again.
        EXPECT_TRUE(first == file_bytes(std::string(PICTURE_DIR) + "/" + name));
    }
    std::system(("rm -rf '" + a + "' '" + b + "'").c_str());
}

TEST(Generator, RefusesAMissingOrUnwritableDirectory)
{
    // First no argument at all, then a directory whose parent does not exist; both must end with a
    // status other than 0.
    EXPECT_NE(run_generator(""), 0);
    EXPECT_NE(run_generator("/nonexistent/pictures"), 0);
}

} // namespace
