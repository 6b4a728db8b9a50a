// The scaled window: the scale and full-screen settings, the layouts on a
// few desktops, the pointer in the picture's coordinates and the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ajustes.h"
#include "common/headless.h"
#include "settings/linha_de_comando.h"
#include "platform/tela.h"

namespace {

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
                          Case{{"--fullscreen", "--scale", "3"}, 3, true}}) {
        const Pedido p = ler(c.args);
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        EXPECT_EQ(p.opcoes.escala, c.escala);
        EXPECT_EQ(p.opcoes.tela_cheia, c.cheia);
    }
    for (const char* bad : {"0", "9", "-1", "autox", "", "2.0"}) {
        const Pedido p = ler({"--scale", bad});
        ASSERT_EQ(p.acao, Pedido::ERRO) << bad;
        EXPECT_EQ(p.erro, std::string("barcos: option '--scale' takes a whole number from 1 to 8, "
                                      "or auto, not '") +
                              bad + "' (try 'barcos --help')");
    }
    EXPECT_EQ(ler({"--fullscreen=yes"}).acao, Pedido::ERRO);

    // The file also takes 0, the default; print-config writes what reads back.
    auto del_arquivo = [](const char* nome, const char* valor) {
        return resolver({{"options", nome, valor, "f:1"}});
    };
    EXPECT_EQ(del_arquivo("scale", "0").opcoes.escala, 0);
    EXPECT_EQ(del_arquivo("scale", "Auto").opcoes.escala, -1);
    EXPECT_TRUE(del_arquivo("fullscreen", "on").opcoes.tela_cheia);
    EXPECT_EQ(del_arquivo("scale", "9").erros,
              std::vector<std::string>{
                  "f:1: scale in [options] takes a whole number from 0 to 8, or auto, not '9'"});
    for (int e : {-1, 0, 1, 8}) {
        Opcoes o;
        o.escala = e;
        o.tela_cheia = e == 8;
        const std::string texto = escrever_ajustes(o);
        EXPECT_NE(texto.find(e < 0 ? "scale = auto\n" : "scale = " + std::to_string(e) + "\n"),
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
    };
    const Case cases[] = {
        {0, false, 3840, 2160, 800, 600, 1, 0, 0},     // not given: as always
        {3, false, 3840, 2160, 2400, 1800, 3, 0, 0},
        {-1, false, 3840, 2160, 2400, 1800, 3, 0, 0},  // 4 would be 2400 high
        {-1, false, 1920, 1080, 800, 600, 1, 0, 0},
        {-1, false, 1600, 1200, 1600, 1200, 2, 0, 0},  // exactly
        {-1, false, 1599, 1200, 800, 600, 1, 0, 0},
        {-1, false, 0, 0, 800, 600, 1, 0, 0},          // unknown desktop
        {0, true, 3840, 2160, 3840, 2160, 3, 720, 180},
        {-1, true, 3840, 2160, 3840, 2160, 3, 720, 180},
        {2, true, 3840, 2160, 3840, 2160, 2, 1120, 480},
        {5, true, 3840, 2160, 3840, 2160, 3, 720, 180}, // never past the desktop
        {0, true, 1920, 1080, 1920, 1080, 1, 560, 240},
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
    }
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

INSTANTIATE_TEST_SUITE_P(Depths, Copy, testing::Values(8, 15, 16, 24, 32));

} // namespace
