// The scaled window: the scale and full-screen settings, the layouts on a
// few desktops, the pointer in the picture's coordinates and the copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "settings/ajustes.h"
#include "common/headless.h"
#include "settings/linha_de_comando.h"
#include "platform/espaco_da_janela.h"
#include "platform/tela.h"
#include "platform/ultima_copia.h"

namespace {

std::string depth_name(const testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "_bits"; }

Pedido ler(std::vector<const char*> args)
{
    args.insert(args.begin(), "barcos");
    return ler_linha_de_comando(static_cast<int>(args.size()), args.data());
}

TEST(ScaleSetting, CommandLineFileAndPrintConfig)
{
    struct Case {
        std::vector<const char*> args;
        int escala;
        bool cheia;
    };
    for (const Case& c : {Case{{}, 0, false}, Case{{"--scale", "1"}, 1, false},
                          Case{{"--scale=8"}, 8, false}, Case{{"--scale", "auto"}, -1, false},
                          Case{{"--scale", "AUTO", "--fullscreen"}, -1, true},
                          Case{{"--fullscreen", "--scale", "3"}, 3, true},
                          Case{{"--scale", "fit"}, -2, false},
                          Case{{"--scale=Fit", "--fullscreen"}, -2, true}}) {
        const Pedido p = ler(c.args);
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        EXPECT_EQ(p.opcoes.escala, c.escala);
        EXPECT_EQ(p.opcoes.tela_cheia, c.cheia);
    }
    for (const char* bad : {"0", "9", "-1", "-2", "autox", "fitt", "", "2.0"}) {
        const Pedido p = ler({"--scale", bad});
        ASSERT_EQ(p.acao, Pedido::ERRO) << bad;
        EXPECT_EQ(p.erro, std::string("barcos: option '--scale' takes a whole number from 1 to 8, "
                                      "auto or fit, not '") +
                              bad + "' (try 'barcos --help')");
    }
    EXPECT_EQ(ler({"--fullscreen=yes"}).acao, Pedido::ERRO);

    // The file also takes 0, the default; print-config writes what reads back.
    auto del_arquivo = [](const char* nome, const char* valor) {
        return resolver({{"options", nome, valor, "f:1"}});
    };
    EXPECT_EQ(del_arquivo("scale", "0").opcoes.escala, 0);
    EXPECT_EQ(del_arquivo("scale", "Auto").opcoes.escala, -1);
    EXPECT_EQ(del_arquivo("scale", "fit").opcoes.escala, -2);
    EXPECT_TRUE(del_arquivo("fullscreen", "on").opcoes.tela_cheia);
    EXPECT_EQ(del_arquivo("scale", "9").erros,
              std::vector<std::string>{
                  "f:1: scale in [options] takes a whole number from 0 to 8, auto or fit, not '9'"});
    for (int e : {-2, -1, 0, 1, 8}) {
        Opcoes o;
        o.escala = e;
        o.tela_cheia = e == 8;
        const std::string texto = escrever_ajustes(o);
        EXPECT_NE(texto.find(e == -1   ? "scale = auto\n"
                             : e == -2 ? "scale = fit\n"
                                       : "scale = " + std::to_string(e) + "\n"),
                  std::string::npos);
        EXPECT_NE(texto.find(e == 8 ? "fullscreen = yes\n" : "fullscreen = no\n"),
                  std::string::npos);
    }
}

TEST(Layout, WindowAndFullScreenOnSeveralDesktops)
{
    struct Case {
        int escala;
        bool cheia;
        int dw, dh;
        int w, h, n, x, y;
        int l = 0, a = 0;  // the picture's size on the screen, fitted (n 0)
    };
    const Case cases[] = {
        {0, false, 3840, 2160, 800, 600, 1, 0, 0},     // not given: as always
        {3, false, 3840, 2160, 2400, 1800, 3, 0, 0},
        {-1, false, 3840, 2160, 2400, 1800, 3, 0, 0},  // 4 would be 2400 high
        {-1, false, 1920, 1080, 1440, 1080, 0, 0, 0, 1440, 1080},  // 1x leaves 480 rows
        {-1, false, 1600, 1200, 1600, 1200, 2, 0, 0},  // exactly
        {-1, false, 1599, 1200, 1596, 1197, 0, 0, 0, 1596, 1197},
        {-1, false, 1366, 768, 800, 600, 1, 0, 0},     // 1x leaves 168 rows of 768
        {-1, false, 0, 0, 800, 600, 1, 0, 0},          // unknown desktop
        {-2, false, 1920, 1080, 1440, 1080, 0, 0, 0, 1440, 1080},
        {-2, false, 1366, 768, 1024, 768, 0, 0, 0, 1024, 768},
        {-2, false, 1600, 1250, 1600, 1200, 2, 0, 0},  // a fit that is a whole scale
        {-2, false, 0, 0, 800, 600, 1, 0, 0},
        {0, true, 3840, 2160, 3840, 2160, 3, 720, 180},
        {-1, true, 3840, 2160, 3840, 2160, 3, 720, 180},
        {2, true, 3840, 2160, 3840, 2160, 2, 1120, 480},
        {5, true, 3840, 2160, 3840, 2160, 3, 720, 180}, // never past the desktop
        {1, true, 1920, 1080, 1920, 1080, 1, 560, 240}, // a whole scale stays exact
        {0, true, 1920, 1080, 1920, 1080, 0, 240, 0, 1440, 1080},
        {-2, true, 1920, 1080, 1920, 1080, 0, 240, 0, 1440, 1080},
        {0, true, 1366, 768, 1366, 768, 1, 283, 84},
        {-2, true, 1366, 768, 1366, 768, 0, 171, 0, 1024, 768},
        {-2, true, 3840, 2160, 3840, 2160, 0, 480, 0, 2880, 2160},
        {0, true, 640, 480, 640, 480, 1, -80, -60},     // smaller than the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.escala) + (c.cheia ? " full " : " window ") +
                     std::to_string(c.dw) + "x" + std::to_string(c.dh));
        const Disposicao d = disposicao(c.escala, c.cheia, c.dw, c.dh);
        EXPECT_EQ(d.cartao, c.cheia ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED);
        EXPECT_EQ(d.largura, c.w);
        EXPECT_EQ(d.altura, c.h);
        EXPECT_EQ(d.escala, c.n);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, c.y);
        EXPECT_EQ(d.cheia, c.cheia);
        EXPECT_EQ(largura_da_imagem(d), c.n ? 800 * c.n : c.l);
        EXPECT_EQ(altura_da_imagem(d), c.n ? 600 * c.n : c.a);
    }
}

// A window's inside on a work area less the manager's frame, and the fitted
// window that gives on 1920 x 1080 (a title bar of 24 and a bottom edge of 5 cost 30 rows, 40 columns).
TEST(Layout, TheRoomOfAWindowLessItsFrame)
{
    struct Case {
        int w, h;
        Moldura m;
        int l, a;
    };
    const Case cases[] = {
        {1920, 1080, {}, 1920, 1080},                 // no manager: no frame
        {1920, 1080, {1, 1, 24, 5}, 1918, 1051},
        {1366, 740, {4, 4, 4, 4}, 1358, 732},          // a panel's work area, then the frame
        {1920, 1080, {-3, 0, -1, 0}, 1920, 1080},      // a manager's nonsense counts as none
        {10, 10, {20, 20, 20, 20}, 1, 1},              // a frame larger than the desktop
    };
    for (const Case& c : cases) {
        int l = 0, a = 0;
        espaco_dentro(c.w, c.h, c.m, l, a);
        EXPECT_EQ(l, c.l) << c.w << "x" << c.h;
        EXPECT_EQ(a, c.a) << c.w << "x" << c.h;
    }
    int l = 0, a = 0;
    espaco_dentro(1920, 1080, {1, 1, 24, 5}, l, a);
    const Disposicao d = disposicao(-2, false, l, a);
    EXPECT_EQ(d.largura, 1400);
    EXPECT_EQ(d.altura, 1050);
}

// Screen to picture: each N x N square is one picture pixel, and the black
// left of and above the picture is outside it (negative), not column 0.
TEST(Layout, PointerInThePicturesCoordinates)
{
    definir_disposicao(disposicao(0, true, 3840, 2160));
    struct Case {
        int tela, imagem;
    };
    for (const Case& c : {Case{720, 0}, Case{722, 0}, Case{723, 1}, Case{719, -1},
                          Case{717, -1}, Case{716, -2}, Case{0, -240}, Case{3119, 799},
                          Case{3120, 800}, Case{1920, 400}}) {
        EXPECT_EQ(imagem_x(c.tela), c.imagem) << c.tela;
        EXPECT_EQ(imagem_y(c.tela - 540), c.imagem) << c.tela - 540;
    }
    definir_disposicao(Disposicao{});
    for (int v : {-5, 0, 399, 12345})
        EXPECT_EQ(imagem_x(v), v);
}

// Every picture pixel lands as an N x N square at the layout's place, and
// nothing is written around it.
class Copy : public testing::TestWithParam<int> {};

TEST_P(Copy, EveryPixelAWholeSquare)
{
    start_headless(GetParam());
    BITMAP* buffer = create_bitmap(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            putpixel(buffer, x, y, makecol(x % 256, y % 256, (x * 7 + y * 13) % 256));
    BITMAP* const antes = screen;
    // The last but one is cut by the screen's edges.
    const Disposicao cortada{GFX_AUTODETECT_FULLSCREEN, 1500, 1100, 2, -50, -60, true};
    for (const Disposicao& d : {disposicao(2, false, 0, 0), disposicao(3, false, 0, 0),
                                disposicao(0, true, 2000, 1300), cortada,
                                Disposicao{}}) {
        SCOPED_TRACE(std::to_string(d.escala) + "x at " + std::to_string(d.x) + "," +
                     std::to_string(d.y));
        screen = create_bitmap(d.largura, d.altura);
        clear_to_color(screen, makecol(1, 2, 3));
        definir_disposicao(d);
        copiar_para_tela(buffer);
        long erradas = 0;
        for (int y = 0; y < d.altura; ++y)
            for (int x = 0; x < d.largura; ++x) {
                const int px = imagem_x(x), py = imagem_y(y);
                const bool dentro = px >= 0 && px < 800 && py >= 0 && py < 600;
                const int esperada = dentro ? getpixel(buffer, px, py) : makecol(1, 2, 3);
                erradas += getpixel(screen, x, y) != esperada;
            }
        EXPECT_EQ(erradas, 0);
        destroy_bitmap(screen);
    }
    screen = antes;
    definir_disposicao(Disposicao{});
    destroy_bitmap(buffer);
}

INSTANTIATE_TEST_SUITE_P(Depths, Copy, testing::Values(8, 15, 16, 24, 32), depth_name);

// A fitted picture: each screen pixel is the picture pixel under its centre,
// the black around is outside, and going back from the picture to the
// screen (as a switch puts the pointer back) lands on the same pixel.
TEST(Layout, PointerInAFittedPicture)
{
    definir_disposicao(disposicao(0, true, 1920, 1080));  // 1440 x 1080 at (240, 0)
    struct Case {
        int tela, imagem;
    };
    for (const Case& c : {Case{240, 0}, Case{241, 0}, Case{242, 1}, Case{239, -1}, Case{0, -134},
                          Case{960, 400}, Case{1679, 799}, Case{1680, 800}})
        EXPECT_EQ(imagem_x(c.tela), c.imagem) << c.tela;
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{1079, 599}, Case{-1, -1}})
        EXPECT_EQ(imagem_y(c.tela), c.imagem) << c.tela;
    for (const Disposicao& d : {disposicao(0, true, 1920, 1080), disposicao(-2, false, 1366, 768),
                                disposicao(3, false, 0, 0)}) {
        definir_disposicao(d);
        for (int i = 0; i < 800; ++i)
            ASSERT_EQ(imagem_x(tela_x(i)), i) << d.escala << " " << i;
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(imagem_y(tela_y(i)), i) << d.escala << " " << i;
    }
    definir_disposicao(Disposicao{});
}

// The fitted copy against the definition: each screen pixel the mean of the
// picture's pixels it covers, weighted by the area covered, worked out in
// doubles; at a whole scale, the exact enlargement; nothing written around.
class FittedCopy : public testing::TestWithParam<int> {};


double covered(int i, int s, int m, int n)
{
    // Screen pixel i of n against source pixel s of m, as a share of i.
    const double a = double(i) * m / n, b = double(i + 1) * m / n;
    return std::max(0.0, std::min(b, s + 1.0) - std::max(a, double(s))) * n / m;
}

TEST_P(FittedCopy, EachPixelTheMeanOfWhatItCovers)
{
    const int depth = GetParam();
    start_headless(depth);
    BITMAP* buffer = create_bitmap(800, 600);
    // Hard edges both ways, single-pixel lines and a smooth part.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool edge = (x / 37 + y / 23) % 2 == 0;
            const int v = x % 97 == 0 || y % 89 == 0 ? 255 : edge ? 230 : 20;
            putpixel(buffer, x, y, makecol(v, (x * 3) % 256, y % 256));
        }
    const int step = depth < 24 ? 8 : 1;  // a 5-bit channel's step, or rounding
    struct Size {
        int l, a, x, y;
    };
    for (const Size& z : {Size{1440, 1080, 240, 0}, Size{1024, 768, 171, 0}, Size{640, 480, 3, 5},
                          Size{1600, 1200, 0, 0}, Size{2400, 1800, 0, 0}}) {
        SCOPED_TRACE(std::to_string(z.l) + " x " + std::to_string(z.a));
        BITMAP* tela = create_bitmap(z.l + 2 * z.x + 7, z.a + 2 * z.y + 5);
        const int fundo = makecol(1, 2, 3);
        clear_to_color(tela, fundo);
        copiar_ajustado(buffer, tela, z.x, z.y, z.l, z.a);
        const bool whole = z.l % 800 == 0;
        long wrong = 0;
        for (int j = 0; j < tela->h; ++j)
            for (int i = 0; i < tela->w; ++i) {
                const int got = getpixel(tela, i, j);
                const int pi = i - z.x, pj = j - z.y;
                if (pi < 0 || pj < 0 || pi >= z.l || pj >= z.a) {
                    wrong += got != fundo;
                    continue;
                }
                if (whole) {
                    wrong += got != getpixel(buffer, pi * 800 / z.l, pj * 600 / z.a);
                    continue;
                }
                if ((pi * 7 + pj * 13) % 5 != 0)  // a fifth of the pixels is plenty
                    continue;
                double r = 0, g = 0, b = 0;
                for (int sy = pj * 600 / z.a; sy <= std::min(599, (pj + 1) * 600 / z.a); ++sy)
                    for (int sx = pi * 800 / z.l; sx <= std::min(799, (pi + 1) * 800 / z.l); ++sx) {
                        const double w = covered(pi, sx, 800, z.l) * covered(pj, sy, 600, z.a);
                        const int c = getpixel(buffer, sx, sy);
                        r += w * getr(c);
                        g += w * getg(c);
                        b += w * getb(c);
                    }
                const bool near = std::abs(getr(got) - r) <= step + 0.5 &&
                                  std::abs(getg(got) - g) <= step + 0.5 &&
                                  std::abs(getb(got) - b) <= step + 0.5;
                if (!near && wrong++ < 5)
                    ADD_FAILURE() << "at " << pi << ", " << pj << ": " << getr(got) << " "
                                  << getg(got) << " " << getb(got) << " against " << r << " " << g
                                  << " " << b;
            }
        EXPECT_EQ(wrong, 0);
        destroy_bitmap(tela);
    }
    destroy_bitmap(buffer);
}

INSTANTIATE_TEST_SUITE_P(Depths, FittedCopy, testing::Values(15, 16, 24, 32), depth_name);

// The game's last copy of a pass on a fitted layout lands the picture where
// the layout says, the pointer's mapping agreeing with what is drawn there.
TEST(FittedScreen, TheCopyAndThePointerAgree)
{
    start_headless(32);
    BITMAP* buffer = create_bitmap(800, 600);
    clear_to_color(buffer, makecol(0, 0, 0));
    rectfill(buffer, 300, 200, 499, 399, makecol(255, 255, 255));
    BITMAP* const antes = screen;
    for (const Disposicao& d : {disposicao(0, true, 1920, 1080), disposicao(-2, false, 1366, 768)}) {
        screen = create_bitmap(d.largura, d.altura);
        clear_to_color(screen, makecol(1, 2, 3));
        definir_disposicao(d);
        copiar_para_tela(buffer);
        long wrong = 0;
        for (int y = 0; y < d.altura; ++y)
            for (int x = 0; x < d.largura; ++x) {
                const int px = imagem_x(x), py = imagem_y(y);
                const int c = getpixel(screen, x, y);
                if (px < 0 || py < 0 || px >= 800 || py >= 600)
                    wrong += c != makecol(1, 2, 3);
                else if (px > 300 && px < 499 && py > 200 && py < 399)
                    wrong += c != makecol(255, 255, 255);
                else if (px < 299 || px > 500 || py < 199 || py > 400)
                    wrong += c != makecol(0, 0, 0);
            }
        EXPECT_EQ(wrong, 0) << d.largura << " x " << d.altura;
        destroy_bitmap(screen);
    }
    screen = antes;
    definir_disposicao(Disposicao{});
    destroy_bitmap(buffer);
}

// Pass after pass on a fitted screen, the copy that leaves alone the rows
// that did not change gives the screen the whole copy gives: with nothing
// changed, a band moved, one row changed (its neighbours' screen rows
// mixing it), the first and last rows, the rows under the pointer; and
// after a new layout, or when the screen was drawn over and the last copy
// forgotten, the copy is whole.
TEST(FittedScreen, CopyingTheChangedRowsGivesTheWholeCopy)
{
    for (const int depth : {16, 32}) {
        SCOPED_TRACE(depth);
        start_headless(depth);
        BITMAP* buffer = create_bitmap(800, 600);
        BITMAP* const antes = screen;
        const Disposicao d = disposicao(0, true, 1920, 1080);
        screen = create_bitmap(d.largura, d.altura);
        BITMAP* whole = create_bitmap(d.largura, d.altura);
        clear_to_color(screen, 0);
        clear_to_color(whole, 0);
        definir_disposicao(d);
        const auto differ = [&] {
            copiar_ajustado(buffer, whole, d.x, d.y, d.imagem_l, d.imagem_h);
            long n = 0;
            for (int y = 0; y < d.altura; ++y)
                n += std::memcmp(screen->line[y], whole->line[y],
                                 static_cast<std::size_t>(d.largura) * ((depth + 7) / 8)) != 0;
            return n;
        };
        const auto pass = [&](int step) {
            // The sea: stripes that move down on some passes; a boat: a box.
            for (int y = 0; y < 600; ++y)
                hline(buffer, 0, y, 799, makecol((y + step / 3) * 7 % 256, y % 200, 90));
            rectfill(buffer, 300 + step, 250, 365 + step, 427, makecol(220, 30, 30));
            if (step % 4 == 1)
                putpixel(buffer, 400, step * 37 % 600, makecol(255, 255, 255));
            if (step == 5) {
                hline(buffer, 0, 0, 799, makecol(0, 255, 0));
                hline(buffer, 0, 599, 799, makecol(0, 0, 255));
            }
        };
        for (int step = 0; step < 12; ++step) {
            pass(step);
            copiar_para_tela(buffer);
            ASSERT_EQ(differ(), 0) << "pass " << step;
        }
        // What the library puts back under its pointer, from before a copy:
        // gone at the next copy, the pointer still there or moved away.
        mouse_y = 540;
        copiar_para_tela(buffer);
        rectfill(screen, 500, 520, 560, 560, makecol(1, 2, 3));
        copiar_para_tela(buffer);
        EXPECT_EQ(differ(), 0) << "under the pointer";
        mouse_y = 900;
        rectfill(screen, 500, 520, 560, 560, makecol(1, 2, 3));
        copiar_para_tela(buffer);
        EXPECT_EQ(differ(), 0) << "where the pointer was";
        mouse_y = 0;
        // Drawn over, then forgotten: whole again.
        clear_to_color(screen, 0);
        esquecer_ultima_copia();
        copiar_para_tela(buffer);
        EXPECT_EQ(differ(), 0);
        // A new layout of another size: whole on the new screen.
        destroy_bitmap(screen);
        const Disposicao e = disposicao(-2, false, 1366, 768);
        screen = create_bitmap(e.largura, e.altura);
        clear_to_color(screen, makecol(9, 9, 9));
        definir_disposicao(e);
        copiar_para_tela(buffer);
        destroy_bitmap(whole);
        whole = create_bitmap(e.largura, e.altura);
        clear_to_color(whole, makecol(9, 9, 9));
        copiar_ajustado(buffer, whole, e.x, e.y, e.imagem_l, e.imagem_h);
        long n = 0;
        for (int y = 0; y < e.altura; ++y)
            for (int x = 0; x < e.largura; ++x)
                n += getpixel(screen, x, y) != getpixel(whole, x, y);
        EXPECT_EQ(n, 0);
        destroy_bitmap(whole);
        destroy_bitmap(screen);
        screen = antes;
        definir_disposicao(Disposicao{});
        destroy_bitmap(buffer);
    }
}

} // namespace

