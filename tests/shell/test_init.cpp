// The graphics manager's start-up, each case in a death-test child so that
// every child starts the library once. The seams write one line "call: ..."
// to stderr per library call the game makes, and the parent matches the
// child's stderr and exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "GerenciadorGrafico.h"
#include "Principal.h"
#include "loop/passadas.h"
#include "platform/cliques.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"
#include "support.h"
#include "platform/tela.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::ResultOf;

namespace {

enum class Inicio {
    headless,     // the real start-up, on the system with no display
    autodetect,   // the real start-up as the game asks for it
    falha,        // refused, with the text in erro_inicio
};

// What the child's seams do; set by the child before it calls the game.
Inicio inicio = Inicio::headless;
const char* erro_inicio = "";
int profundidade_desktop = 0;
bool modo_aceito = true;
const char* erro_modo = "";
int cartao_recusado = 0;          // a card refused whatever the size
int desktop_w = 0, desktop_h = 0; // 0 x 0: the library cannot tell
bool rastrear = true;

// A copy of the headless system driver that reports the chosen depth.
SYSTEM_DRIVER sistema;

int desktop_stub() { return profundidade_desktop; }

int resolucao_stub(int* w, int* h)
{
    *w = desktop_w;
    *h = desktop_h;
    return desktop_w > 0 ? 0 : -1;
}

void registrar(const std::string& chamada)
{
    if (rastrear)
        std::fprintf(stderr, "call: %s\n", chamada.c_str());
}

void parar_registro() { rastrear = false; }

} // namespace

extern "C" int _install_allegro_version_check(int system_id, int* errno_ptr,
                                              int (*atexit_ptr)(void (*)(void)), int version)
{
    static auto* original = real<int(int, int*, int (*)(void (*)(void)), int)>(
        "_install_allegro_version_check");
    registrar("allegro_init");
    if (inicio == Inicio::falha) {
        std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "%s", erro_inicio);
        return -1;
    }
    const int r = original(inicio == Inicio::headless ? SYSTEM_NONE : system_id, errno_ptr,
                           atexit_ptr, version);
    if (r == 0 && inicio == Inicio::headless) {
        sistema = *system_driver;
        sistema.desktop_color_depth = desktop_stub;
        sistema.get_desktop_resolution = resolucao_stub;
        system_driver = &sistema;
    }
    // The library's own shut-down at exit is not the game's doing.
    std::atexit(parar_registro);
    return r;
}

extern "C" int set_gfx_mode(int card, int w, int h, int v_w, int v_h)
{
    std::ostringstream s;
    s << "set_gfx_mode "
      << (card == GFX_AUTODETECT_WINDOWED     ? "windowed"
          : card == GFX_AUTODETECT_FULLSCREEN ? "fullscreen"
                                              : std::to_string(card))
      << " " << w << " " << h << " " << v_w << " " << v_h;
    registrar(s.str());
    // A new mode ends the screen of the last one.
    static BITMAP* feito = nullptr;
    if (feito && screen == feito) {
        destroy_bitmap(feito);
        screen = feito = nullptr;
    }
    if (card == cartao_recusado) {
        std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "no such mode");
        return -1;
    }
    if (!modo_aceito) {
        std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "%s", erro_modo);
        return -1;
    }
    screen = feito = solid_bitmap(w, h, 0);
    return 0;
}

#include "startup_seams.h"

extern "C" void clear_keybuf() { registrar("clear_keybuf"); }

namespace {
void (*fechar)() = nullptr;
}

// The library's own start-up clears the callback; only the game sets one.
extern "C" int set_close_button_callback(void (*proc)())
{
    if (proc)
        registrar("set_close_button_callback");
    fechar = proc;
    return 0;
}

extern "C" BITMAP* load_bitmap(const char* caminho, RGB*)
{
    registrar(std::string("load_bitmap ") + caminho);
    return nullptr;
}

extern "C" void allegro_message(const char* formato, ...)
{
    va_list args;
    va_start(args, formato);
    registrar("allegro_message [" + texto_mostrado(formato, args) + "]");
    va_end(args);
}

namespace {

std::vector<std::string> chamadas(const std::string& saida)
{
    std::vector<std::string> v;
    std::istringstream linhas(saida);
    for (std::string linha; std::getline(linhas, linha);)
        if (linha.rfind("call: ", 0) == 0)
            v.push_back(linha.substr(6));
    return v;
}

const std::string modo = "set_gfx_mode windowed 800 600 0 0";

class Profundidade : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(Profundidade, DesktopDepthZeroMeans32AnyOtherIsUsedUnchanged)
{
    const auto [desktop, usada] = GetParam();
    EXPECT_EXIT(
        {
            profundidade_desktop = desktop;
            GerenciadorGrafico g;
            g.init();
            g.deinit();
            std::exit(0);
        },
        ExitedWithCode(0),
        ResultOf(chamadas, ElementsAre("allegro_init", "set_color_depth " + std::to_string(usada),
                                       modo, "install_timer", "install_keyboard",
                                       "install_mouse", "clear_keybuf")));
}

INSTANTIATE_TEST_SUITE_P(GerenciadorGrafico, Profundidade,
                         testing::Values(std::pair{0, 32}, std::pair{8, 8}, std::pair{15, 15},
                                         std::pair{16, 16}, std::pair{24, 24},
                                         std::pair{32, 32}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& i) {
                             return "asked_" + std::to_string(i.param.first) + "_uses_" +
                                    std::to_string(i.param.second);
                         });

// The close button is the library's only with the option, installed once
// the window and the input are up; it asks to leave, and nothing more.
TEST(GerenciadorGrafico, CloseButtonOnlyWithItsOption)
{
    EXPECT_EXIT(
        {
            definir_opcoes({.botao_fechar = true});
            GerenciadorGrafico().init();
            if (saida_pedida() || !fechar)
                std::exit(3);
            fechar();
            std::exit(saida_pedida() ? 0 : 4);
        },
        ExitedWithCode(0),
        ResultOf(chamadas, ElementsAre("allegro_init", "set_color_depth 32", modo, "install_timer",
                                       "install_keyboard", "install_mouse",
                                       "set_close_button_callback")));
}

// --latched-clicks: the callback is in place before the mouse's driver can
// call it, and is never taken back while that driver runs; the teardown
// turns it off instead.
TEST(GerenciadorGrafico, ClickCallbackSetBeforeTheMouseAndTurnedOffAfter)
{
    EXPECT_EXIT(
        {
            definir_opcoes({.cliques_presos = true});
            GerenciadorGrafico g;
            g.init();
            if (mouse_callback != anotar_clique)
                std::exit(3);
            g.deinit();
            mouse_callback(MOUSE_FLAG_LEFT_DOWN);
            std::exit(mouse_callback == anotar_clique && !clique_pendente() ? 0 : 4);
        },
        ExitedWithCode(0),
        ResultOf(chamadas, ElementsAre("allegro_init", "set_color_depth 32", modo, "install_timer",
                                       "install_keyboard", "install_mouse after the callback",
                                       "clear_keybuf")));
}

// Asked for on a driver other than X11, low latency stays off, says so once
// and makes no call of its own.
TEST(GerenciadorGrafico, LowLatencyOffTheX11DriverSaysSoAndCallsNothing)
{
    EXPECT_EXIT(
        {
            definir_opcoes({.baixa_latencia = true});
            GerenciadorGrafico().init();
            std::exit(0);
        },
        ExitedWithCode(0),
        AllOf(ResultOf(chamadas, ElementsAre("allegro_init", "set_color_depth 32", modo,
                                             "install_timer", "install_keyboard",
                                             "install_mouse")),
              HasSubstr("barcos: low latency works only on the X11 display driver; it is off\n")));
}

// The window's size follows --scale and the desktop; --fullscreen asks for
// the desktop's size, and when that is refused (or the desktop's size is
// unknown) opens the window instead, saying why.
struct Tamanho {
    const char* nome;
    Opcoes opcoes;
    int w, h;                       // the desktop; 0 x 0 unknown
    bool recusa_cheia;
    std::vector<std::string> modos; // the set_gfx_mode calls, in order
    const char* aviso;              // on stderr, or ""
};

// Failures name the case, not its bytes.
void PrintTo(const Tamanho& t, std::ostream* os) { *os << t.nome; }

class TamanhoDaJanela : public testing::TestWithParam<Tamanho> {};

TEST_P(TamanhoDaJanela, OneModeAskedForOrTheWindowAfterARefusal)
{
    const Tamanho& t = GetParam();
    std::vector<std::string> esperadas = {"allegro_init", "set_color_depth 32"};
    esperadas.insert(esperadas.end(), t.modos.begin(), t.modos.end());
    esperadas.insert(esperadas.end(), {"install_timer", "install_keyboard", "install_mouse"});
    EXPECT_EXIT(
        {
            definir_opcoes(t.opcoes);
            desktop_w = t.w;
            desktop_h = t.h;
            if (t.recusa_cheia)
                cartao_recusado = GFX_AUTODETECT_FULLSCREEN;
            GerenciadorGrafico().init();
            std::exit(0);
        },
        ExitedWithCode(0),
        AllOf(ResultOf(chamadas, testing::ElementsAreArray(esperadas)), HasSubstr(t.aviso)));
}

const std::string cheia_4k = "set_gfx_mode fullscreen 3840 2160 0 0";

INSTANTIATE_TEST_SUITE_P(
    GerenciadorGrafico, TamanhoDaJanela,
    testing::Values(
        Tamanho{"scale_1", {.escala = 1}, 3840, 2160, false, {modo}, ""},
        Tamanho{"scale_3", {.escala = 3}, 3840, 2160, false,
                {"set_gfx_mode windowed 2400 1800 0 0"}, ""},
        Tamanho{"scale_8_past_the_desktop", {.escala = 8}, 1920, 1080, false,
                {"set_gfx_mode windowed 6400 4800 0 0"}, ""},
        Tamanho{"auto_4k", {.escala = -1}, 3840, 2160, false,
                {"set_gfx_mode windowed 2400 1800 0 0"}, ""},
        Tamanho{"auto_1080p_fits", {.escala = -1}, 1920, 1080, false,
                {"set_gfx_mode windowed 1440 1080 0 0"}, ""},
        Tamanho{"fit_768p", {.escala = -2}, 1366, 768, false,
                {"set_gfx_mode windowed 1024 768 0 0"}, ""},
        Tamanho{"auto_exact_fit", {.escala = -1}, 1600, 1200, false,
                {"set_gfx_mode windowed 1600 1200 0 0"}, ""},
        Tamanho{"auto_small_desktop", {.escala = -1}, 640, 480, false, {modo}, ""},
        Tamanho{"auto_unknown_desktop", {.escala = -1}, 0, 0, false, {modo}, ""},
        Tamanho{"fullscreen", {.tela_cheia = true}, 3840, 2160, false, {cheia_4k}, ""},
        Tamanho{"fullscreen_refused_auto_window", {.tela_cheia = true}, 3840, 2160, true,
                {cheia_4k, "set_gfx_mode windowed 2400 1800 0 0"},
                "barcos: cannot fill the screen, a window instead: no such mode\n"},
        Tamanho{"fullscreen_refused_scale_2", {.escala = 2, .tela_cheia = true}, 3840, 2160,
                true, {cheia_4k, "set_gfx_mode windowed 1600 1200 0 0"}, "no such mode"},
        Tamanho{"fullscreen_unknown_desktop", {.tela_cheia = true}, 0, 0, false, {modo},
                "barcos: cannot fill the screen, a window instead: the desktop's size is "
                "unknown\n"}),
    [](const testing::TestParamInfo<Tamanho>& i) { return std::string(i.param.nome); });

// A switch the library refuses puts back the mode it left, says why, and
// keeps the layout; a key held over many passes switches once.
TEST(GerenciadorGrafico, RefusedSwitchGoesBackToTheWindowOncePerPress)
{
    EXPECT_EXIT(
        {
            definir_opcoes({.escala = 2});
            desktop_w = 3840;
            desktop_h = 2160;
            cartao_recusado = GFX_AUTODETECT_FULLSCREEN;
            GerenciadorGrafico().init();
            vigiar_troca(true);
            vigiar_troca(true);
            const Disposicao& d = disposicao_atual();
            if (d.cheia || d.escala != 2 || !screen || screen->w != 1600)
                std::exit(3);
            vigiar_troca(false);
            vigiar_troca(true);
            std::exit(0);
        },
        ExitedWithCode(0),
        AllOf(ResultOf(chamadas,
                       ElementsAre("allegro_init", "set_color_depth 32",
                                   "set_gfx_mode windowed 1600 1200 0 0", "install_timer",
                                   "install_keyboard", "install_mouse", cheia_4k,
                                   "set_gfx_mode windowed 1600 1200 0 0", cheia_4k,
                                   "set_gfx_mode windowed 1600 1200 0 0")),
              HasSubstr("barcos: cannot switch to full screen: no such mode\n")));
}

// A switch refused both ways leaves no screen: the pass asks the loops to
// leave, as the close button does, instead of ending the program there, and
// the rest of the pass copies nothing.
TEST(GerenciadorGrafico, SwitchRefusedBothWaysAsksTheLoopsToLeave)
{
    EXPECT_EXIT(
        {
            definir_opcoes({.escala = 2});
            desktop_w = 3840;
            desktop_h = 2160;
            GerenciadorGrafico().init();
            modo_aceito = false;
            erro_modo = "no mode at all";
            key[KEY_F11] = 1;
            Passadas passos(Laco::RAIZ);
            Estado e = estado_inicial({});
            const bool seguiu = passos.seguir(e);
            BITMAP* buffer = create_bitmap(800, 600);
            passos.mostrar(buffer);
            destroy_bitmap(buffer);
            std::exit(!seguiu && saida_pedida() && tela_perdida() ? 0 : 3);
        },
        ExitedWithCode(0),
        AllOf(ResultOf(chamadas,
                       ElementsAre("allegro_init", "set_color_depth 32",
                                   "set_gfx_mode windowed 1600 1200 0 0", "install_timer",
                                   "install_keyboard", "install_mouse", cheia_4k,
                                   "set_gfx_mode windowed 1600 1200 0 0")),
              HasSubstr("barcos: cannot switch to full screen (no mode at all), nor go back: "
                        "no mode at all\n")));
}

// Once the library has started, the three signals ask the loops to end
// instead of ending the program, whatever the library had put in place.
TEST(GerenciadorGrafico, SignalsAskToLeaveOnceTheLibraryHasStarted)
{
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(s));
        EXPECT_EXIT(
            {
                GerenciadorGrafico().init();
                raise(s);
                std::exit(saida_pedida() && sinal_recebido() == s ? 0 : 3);
            },
            ExitedWithCode(0), "");
    }
}

// The whole program is started, so that nothing after the refusal can hide:
// no input, no image load, no teardown.
TEST(GerenciadorGrafico, RefusedModeShowsTheErrorTextAndEndsWithMinusOne)
{
    static const char texto[] = "mode 800x600 refused: 100%s sure %n%d";
    EXPECT_EXIT(
        {
            modo_aceito = false;
            erro_modo = texto;
            Principal p;
            std::exit(0);
        },
        ExitedWithCode(255),
        ResultOf(chamadas, ElementsAre("allegro_init", "set_color_depth 32", modo,
                                       std::string("allegro_message [") + texto + "]")));
}

// A start-up refused by the library ends the program before the desktop's
// depth is asked for, with one line on stderr that says why.
struct Falha {
    const char* nome;
    Inicio inicio;
    const char* erro;   // the library's error text, when scripted
    const char* linha;  // what the line must hold
};

// Failures name the case, not its bytes.
void PrintTo(const Falha& f, std::ostream* os) { *os << f.nome; }

class InicioFalho : public testing::TestWithParam<Falha> {};

TEST_P(InicioFalho, EndsWithMinusOneAndSaysWhy)
{
    const Falha& f = GetParam();
    EXPECT_EXIT(
        {
            inicio = f.inicio;
            erro_inicio = f.erro;
            unsetenv("DISPLAY");
            GerenciadorGrafico().init();
            std::exit(0);
        },
        ExitedWithCode(255),
        AllOf(ResultOf(chamadas, ElementsAre("allegro_init")), HasSubstr(f.linha),
              testing::ContainsRegex("graphics library could not start: [^\n]+\n")));
}

INSTANTIATE_TEST_SUITE_P(
    GerenciadorGrafico, InicioFalho,
    testing::Values(
        Falha{"with_the_library_text", Inicio::falha, "cannot reach 100% of the display",
              "graphics library could not start: cannot reach 100% of the display\n"},
        Falha{"without_text", Inicio::falha, "", "graphics library could not start: "},
        // The library's real start-up, with no display to open.
        Falha{"no_display", Inicio::autodetect, "", "graphics library could not start: "}),
    [](const testing::TestParamInfo<Falha>& i) { return std::string(i.param.nome); });

} // namespace
