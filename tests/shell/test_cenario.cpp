// The sea's rhythm and range. Cenario has no getters, so its y is read back
// the way the player sees it: Desenha draws a sea whose row r has colour
// r + 1 into a 1 x 1 buffer, and the colour found there tells the row at the
// top of the buffer, that is -y.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Cenario.h"
#include "common/headless.h"

namespace {

// Tall enough for every y from 0 down to -32768.
constexpr int linhas = 32769;

class Mar {
public:
    Mar(short y, short v, short rv)
    {
        start_headless(32);
        buffer = create_bitmap(1, 1);
        BITMAP* img = create_bitmap(1, linhas);
        for (int r = 0; r < linhas; ++r)
            putpixel(img, 0, r, r + 1);
        cenario.setbuffer(buffer);
        cenario.setimg(img);
        cenario.setx(0);
        cenario.sety(y);
        cenario.setv(v);
        cenario.setRV(rv);
    }
    Mar() : Mar(-1200, 1, 0) {}
    ~Mar() { destroy_bitmap(buffer); }
    Mar(const Mar&) = delete;
    Mar& operator=(const Mar&) = delete;

    // The drawn top edge, or nothing when no row of the sea covers the
    // buffer's top-left pixel (y above 0).
    std::optional<int> y()
    {
        clear_bitmap(buffer);
        cenario.Desenha();
        const int c = getpixel(buffer, 0, 0);
        if (c == 0)
            return std::nullopt;
        return -(c - 1);
    }

    void passos(int n)
    {
        for (int i = 0; i < n; ++i)
            cenario.Movimento();
    }

private:
    BITMAP* buffer = nullptr;
    Cenario cenario;
};

// Two seas that show the same y on each of 1000 passes have the same
// counter too: the short still run of 3 makes every phase of the
// 1000-pass cycle look different.
void mesmo_curso(Mar& a, Mar& b)
{
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.y(), b.y()) << "after " << i << " more passes";
        a.passos(1);
        b.passos(1);
    }
}

TEST(Cenario, RhythmFromTheStartValues)
{
    struct Marco {
        int passos;
        int y;
    };
    // Passes counted from the start; the table is in increasing order.
    const Marco marcos[] = {
        {0, -1200}, {1, -1199}, {7, -1193}, {8, -1193},   {15, -1193},
        {16, -1192}, {22, -1186}, {23, -1186}, {1000, -731}, {1243, -616},
        {1244, -1200}, {1245, -1199},
    };
    Mar mar;
    int feitos = 0;
    for (const Marco& m : marcos) {
        mar.passos(m.passos - feitos);
        feitos = m.passos;
        EXPECT_EQ(mar.y(), m.y) << "after " << m.passos << " passes";
    }
}

TEST(Cenario, AfterOneThousandPassesTheCounterIsBackAtZero)
{
    Mar mar;
    mar.passos(1000);
    Mar zerado(-731, 1, 0);
    mesmo_curso(mar, zerado);
}

TEST(Cenario, CounterValues997To999StandStillAnd999WrapsToZero)
{
    Mar mar(-1000, 1, 997);
    for (int i = 1; i <= 3; ++i) {
        mar.passos(1);
        EXPECT_EQ(mar.y(), -1000) << "still pass " << i;
    }
    Mar zerado(-1000, 1, 0);
    mesmo_curso(mar, zerado);
}

// Over one whole cycle of (y, RV) the drawn y stays in -1200..-616, takes
// each of those 585 values, steps by 0 or +1 or jumps from -616 to -1200,
// and the cycle ends where it began.
TEST(Cenario, RangeAndPeriodOverOneWholeCycle)
{
    constexpr int ciclo = 585 * 1000;
    Mar mar;
    std::vector<bool> visto(585, false);
    int anterior = -1200;
    for (int i = 0; i < ciclo; ++i) {
        const std::optional<int> y = mar.y();
        ASSERT_TRUE(y.has_value()) << "pass " << i;
        ASSERT_GE(*y, -1200) << "pass " << i;
        ASSERT_LE(*y, -616) << "pass " << i;
        const int passo = *y - anterior;
        ASSERT_TRUE(passo == 0 || passo == 1 || (anterior == -616 && *y == -1200))
            << "pass " << i << " went from " << anterior << " to " << *y;
        visto[*y + 1200] = true;
        anterior = *y;
        mar.passos(1);
    }
    for (int i = 0; i < 585; ++i)
        EXPECT_TRUE(visto[i]) << "y = " << i - 1200 << " never drawn";
    Mar inicio;
    mesmo_curso(mar, inicio);
}

struct Caso {
    const char* nome;
    short y, v, rv;      // set before the first pass
    int passos;          // passes made
    int y_depois;        // the y drawn after them
    bool contador_zero;  // and the counter is then 0
};

// Failures name the case, not its bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class Setters : public testing::TestWithParam<Caso> {};

TEST_P(Setters, NextPassesFollowTheRule)
{
    const Caso& c = GetParam();
    Mar mar(c.y, c.v, c.rv);
    mar.passos(c.passos);
    EXPECT_EQ(mar.y(), c.y_depois);
    if (c.contador_zero) {
        Mar zerado(static_cast<short>(c.y_depois), c.v, 0);
        mesmo_curso(mar, zerado);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cenario, Setters,
    testing::Values(
        Caso{"y0_jumps_on_a_still_pass", 0, 1, 10, 1, -1200, false},
        Caso{"y_615_jumps_on_a_still_pass", -615, 1, 10, 1, -1200, false},
        Caso{"y_616_stays_on_a_still_pass", -616, 1, 10, 1, -616, false},
        Caso{"y_616_jumps_on_a_moving_pass", -616, 1, 0, 1, -1200, false},
        Caso{"below_1200_climbs_in_rhythm", -1300, 1, 0, 16, -1292, false},
        Caso{"below_1200_climbs_without_a_jump", -1300, 1, 0, 1000, -831, true},
        Caso{"rv_1500_moves_then_counter_is_0", -1200, 1, 1500, 1, -1199, true},
        Caso{"negative_rv_moves_every_pass", -1200, 1, -20, 20, -1180, true},
        Caso{"v0_stands_still", -1000, 0, 0, 1000, -1000, false},
        Caso{"v0_still_jumps", 0, 0, 0, 1, -1200, false},
        Caso{"negative_v_moves_up_in_rhythm", -1200, -1, 0, 16, -1208, false},
        Caso{"negative_v_reaches_32768", -32767, -1, 0, 1, -32768, false},
        Caso{"negative_v_wraps_to_32767_then_jumps", -32768, -1, 0, 1, -1200, false},
        Caso{"large_negative_v_wraps_then_jumps", -1200, -32000, 0, 1, -1200, false}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

} // namespace

namespace {

// The sea is drawn with its mask: its pink pixels leave the buffer as it was.
TEST(Cenario, PinkPixelsOfTheSeaAreNotDrawn)
{
    start_headless(32);
    BITMAP* buffer = create_bitmap(4, 1);
    clear_to_color(buffer, makecol(1, 2, 3));
    BITMAP* img = create_bitmap(4, 1);
    putpixel(img, 0, 0, makecol(255, 0, 255));
    putpixel(img, 1, 0, makecol(255, 0, 254));
    putpixel(img, 2, 0, makecol(10, 60, 200));
    putpixel(img, 3, 0, makecol(255, 0, 255));
    Cenario c;
    c.setbuffer(buffer);
    c.setimg(img);
    c.setx(0);
    c.sety(0);
    c.Desenha();
    EXPECT_EQ(getpixel(buffer, 0, 0), makecol(1, 2, 3));
    EXPECT_EQ(getpixel(buffer, 1, 0), makecol(255, 0, 254));
    EXPECT_EQ(getpixel(buffer, 2, 0), makecol(10, 60, 200));
    EXPECT_EQ(getpixel(buffer, 3, 0), makecol(1, 2, 3));
    destroy_bitmap(buffer);
}

} // namespace
