// Strings drawn with the glyph sheet the picture tool paints, into memory
// bitmaps: what lands where, at which size, and what a string the sheet
// cannot show turns into.
#include "common/headless.h"
#include "platform/folha_de_letras.h"
#include "platform/imagens.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace f = folha_de_letras;

const std::string kSheet = std::string(PICTURE_DIR) + "/Letras.bmp";

// A bitmap of the current depth filled with a colour no letter uses.
struct Board {
    BITMAP* b;
    int back;
    Board(int w, int h) : b(create_bitmap(w, h)), back(makecol(10, 200, 30)) { clear_to_color(b, back); }
    ~Board() { destroy_bitmap(b); }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    std::vector<int> pixels() const
    {
        std::vector<int> v;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                v.push_back(getpixel(b, x, y));
        return v;
    }
};

std::vector<int> drawn(const std::string& text, int size = 1, int w = 200, int h = 40)
{
    Board board(w, h);
    escrever(board.b, text, 2, 3, makecol(250, 220, 40), size);
    return board.pixels();
}

class Text : public testing::Test {
protected:
    void SetUp() override
    {
        start_headless(32);
        carregar_letras(kSheet.c_str());
    }
    void TearDown() override { liberar_letras(); }
};

// Ink takes the colour asked for, the outline is black, the sheet's pink
// leaves the backdrop alone: pixel for pixel against the sheet's cell.
TEST_F(Text, ALetterIsItsCellInkOutlineAndBackdrop)
{
    BITMAP* sheet = load_bitmap(kSheet.c_str(), nullptr);
    ASSERT_NE(sheet, nullptr);
    const int cell = 1;  // 'A'
    ASSERT_EQ(f::caracteres[cell], U'A');
    Board board(40, 40);
    const int ink = makecol(250, 220, 40);
    escrever(board.b, "A", 5, 7, ink, 1);
    int inked = 0;
    for (int y = 0; y < f::celula_h; ++y)
        for (int x = 0; x < f::celula_l; ++x) {
            const int s = getpixel(sheet, cell % f::colunas * f::celula_l + x, cell / f::colunas * f::celula_h + y);
            const int want = s == makecol(255, 0, 255) ? board.back : s == makecol(0, 0, 0) ? makecol(0, 0, 0) : ink;
            inked += want == ink;
            ASSERT_EQ(getpixel(board.b, 5 + x, 7 + y), want) << x << ", " << y;
        }
    EXPECT_GT(inked, 10);
    destroy_bitmap(sheet);
}

// At size n every pixel of the 1x drawing is an n x n square.
TEST_F(Text, SizeEnlargesExactly)
{
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        Board one(60, 20), big(60 * n, 20 * n);
        escrever(one.b, "B7?", 0, 0, makecol(255, 255, 255), 1);
        escrever(big.b, "B7?", 0, 0, makecol(255, 255, 255), n);
        for (int y = 0; y < big.b->h; ++y)
            for (int x = 0; x < big.b->w; ++x)
                ASSERT_EQ(getpixel(big.b, x, y), getpixel(one.b, x / n, y / n)) << x << ", " << y;
    }
}

// Everything is drawn inside the box the size functions give.
TEST_F(Text, StaysInsideTheBoxItMeasures)
{
    for (const std::string s : {"W", "JOGAR 1", "CR\xc3\x89" "DITOS", "Q,_"})
        for (int n : {1, 2}) {
            SCOPED_TRACE(s + " at " + std::to_string(n));
            Board board(300, 60);
            const int x0 = 4, y0 = 5, w = largura_do_texto(s, n), h = altura_do_texto(n);
            escrever(board.b, s, x0, y0, makecol(255, 255, 255), n);
            int touched = 0;
            for (int y = 0; y < board.b->h; ++y)
                for (int x = 0; x < board.b->w; ++x) {
                    if (getpixel(board.b, x, y) == board.back)
                        continue;
                    ++touched;
                    ASSERT_TRUE(x >= x0 && x < x0 + w && y >= y0 && y < y0 + h) << x << ", " << y;
                }
            EXPECT_GT(touched, 0);
        }
    EXPECT_EQ(largura_do_texto(""), 0);
}

// Strings that must come out as others: small letters as capitals, and
// whatever the sheet lacks, or is no UTF-8, as one question mark each.
TEST_F(Text, StringsDrawnAsOthers)
{
    const struct {
        const char* name;
        std::string given, as;
    } cases[] = {
        {"small letters", "play 1", "PLAY 1"},
        {"small accented", "cr\xc3\xa9" "ditos \xc3\xa7\xc3\xa3o", "CR\xc3\x89" "DITOS \xc3\x87\xc3\x83O"},
        {"not on the sheet", "A~B", "A?B"},
        {"Latin-1 byte, not UTF-8", "A\xe9" "B", "A?B"},
        {"cut sequence at the end", "AB\xc3", "AB?"},
        {"three-byte character", "A\xe2\x82\xac" "B", "A?B"},
        {"four-byte character", "\xf0\x9f\x9a\xa4", "?"},
        {"stray continuation bytes", "\x80\x80", "??"},
        {"a zero byte inside", std::string("A\0B", 3), "A?B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(largura_do_texto(c.given), largura_do_texto(c.as));
        EXPECT_EQ(drawn(c.given), drawn(c.as));
    }
    EXPECT_NE(drawn("A"), drawn("?"));
}

// Cut by the bitmap's edges on every side, and entirely off it, without a
// write outside (the sanitizers watch) and with the part inside unchanged.
TEST_F(Text, ClipsAtTheEdges)
{
    const std::vector<int> whole = drawn("MAR", 1, 40, 20);
    for (const auto& [x, y] : {std::pair{-7, 3}, {30, 3}, {2, -6}, {2, 15}, {-500, -500}, {900, 900}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        Board board(40, 20);
        escrever(board.b, "MAR", x, y, makecol(250, 220, 40), 1);
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 40; ++i) {
                const int sx = i - x + 2, sy = j - y + 3;  // drawn() writes at (2, 3)
                const bool in = sx >= 0 && sy >= 0 && sx < 40 && sy < 20;
                const int want = in ? whole[sy * 40 + sx] : board.back;
                ASSERT_EQ(getpixel(board.b, i, j), want) << i << ", " << j;
            }
    }
}

// Every screen depth the game runs at reads the sheet into the same letters.
TEST(TextDepths, SameLettersAtEveryDepth)
{
    start_headless(32);
    carregar_letras(kSheet.c_str());
    const std::vector<int> at32 = drawn("BARCOS 12");
    std::vector<bool> ink32;
    for (int p : at32)
        ink32.push_back(p == makecol(250, 220, 40));
    liberar_letras();
    for (int depth : {8, 15, 16, 24}) {
        SCOPED_TRACE(depth);
        start_headless(depth);
        // An 8-bit screen's colours are those of the palette in force.
        if (depth == 8)
            select_palette(default_palette);
        carregar_letras(kSheet.c_str());
        Board board(200, 40);
        const int ink = makecol(250, 220, 40);
        escrever(board.b, "BARCOS 12", 2, 3, ink, 1);
        const std::vector<int> px = board.pixels();
        for (std::size_t i = 0; i < px.size(); ++i)
            ASSERT_EQ(px[i] == ink, ink32[i]) << i;
        liberar_letras();
    }
    unselect_palette();
    start_headless(32);
}

TEST(TextSheet, NothingIsDrawnWithoutASheet)
{
    start_headless(32);
    liberar_letras();
    EXPECT_FALSE(letras_carregadas());
    Board board(50, 20);
    const std::vector<int> before = board.pixels();
    escrever(board.b, "A", 0, 0, makecol(255, 255, 255), 1);
    EXPECT_EQ(board.pixels(), before);
}

// The sheet is checked as every picture is; one smaller than the layout's
// cells is refused rather than read past its edge.
TEST(TextSheet, ASheetTooSmallIsRefused)
{
    start_headless(32);
    char dir[] = "/tmp/barcos-text-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/Letras.bmp";
    BITMAP* small = create_bitmap(f::folha_l - 1, f::folha_h);
    clear_to_color(small, makecol(255, 0, 255));
    ASSERT_EQ(save_bmp(path.c_str(), small, nullptr), 0);
    destroy_bitmap(small);
    EXPECT_THROW(carregar_letras(path.c_str()), ImagemInvalida);
    EXPECT_FALSE(letras_carregadas());
    EXPECT_THROW(carregar_letras((std::string(dir) + "/none.bmp").c_str()), ImagemInvalida);
    std::remove(path.c_str());
    rmdir(dir);
}

} // namespace
