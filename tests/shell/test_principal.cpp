// The application object's wiring and teardown. A real Principal is built
// with Escape held, so the root menu is left at once; the seams log each
// library call the game makes and hand out fixture pictures in place of the
// files, so every load and release can be followed by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Principal.h"
#include "platform/imagens.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"
#include "support.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;

namespace {

const char* const caminhos[] = {
    "Arquivos//Imagens//mar.bmp",        "Arquivos//Imagens//Objeto1b.bmp",
    "Arquivos//Imagens//Objeto2b.bmp",   "Arquivos//Imagens//Menuraiz.bmp",
    "Arquivos//Imagens//Menucreditos.bmp", "Arquivos//Imagens//Objeto1b.bmp",
};
// What each load, in the expected order, is for.
const char* const papeis[] = {"sea", "sheet 1", "sheet 2", "root", "credits", "cursor"};

std::vector<std::string> registro;
std::map<BITMAP*, std::string> nomes;  // the pictures alive, by role
std::map<std::string, BITMAP*> dados;  // every picture handed out, by role
int cargas = 0;
int falhar_na = 0;  // the load (from 1) that finds no file, or 0

void registrar(const std::string& s) { registro.push_back(s); }

void zerar()
{
    registro.clear();
    nomes.clear();
    dados.clear();
    cargas = 0;
    falhar_na = 0;
}

} // namespace

extern "C" int _install_allegro_version_check(int, int* errno_ptr,
                                              int (*atexit_ptr)(void (*)(void)), int version)
{
    static auto* original = real<int(int, int*, int (*)(void (*)(void)), int)>(
        "_install_allegro_version_check");
    // A second start-up of the library in one process would break it.
    static const int r = original(SYSTEM_NONE, errno_ptr, atexit_ptr, version);
    registrar("allegro_init");
    return r;
}

extern "C" int set_gfx_mode(int card, int w, int h, int v_w, int v_h)
{
    registrar("set_gfx_mode " +
              (card == GFX_AUTODETECT_WINDOWED ? std::string("windowed") : std::to_string(card)) + " " +
              std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(v_w) + " " +
              std::to_string(v_h));
    if (!screen)
        screen = solid_bitmap(w, h, 0);
    return 0;
}

#include "startup_seams.h"

extern "C" void show_mouse(BITMAP* b) { registrar(b == screen ? "show_mouse screen" : "show_mouse"); }

extern "C" void clear_keybuf() { registrar("clear_keybuf"); }

extern "C" void rest(unsigned int ms) { registrar("rest " + std::to_string(ms)); }

extern "C" void blit(BITMAP*, BITMAP*, int, int, int, int, int, int) { registrar("blit"); }

extern "C" BITMAP* create_bitmap(int w, int h)
{
    static auto* original = real<BITMAP*(int, int)>("create_bitmap");
    registrar("create_bitmap " + std::to_string(w) + " " + std::to_string(h));
    BITMAP* b = original(w, h);
    nomes[b] = "buffer";
    dados["buffer"] = b;
    return b;
}

extern "C" BITMAP* load_bitmap(const char* caminho, RGB*)
{
    registrar(std::string("load_bitmap ") + caminho);
    const int n = ++cargas;
    if (n == falhar_na || n > 6)
        return nullptr;
    // Sizes the game accepts: boat sheets 703 x 359, the sea 800 x 1800,
    // the menu backgrounds 800 x 600.
    const std::string nome = caminho;
    const bool folha = nome.find("Objeto") != std::string::npos;
    const bool mar = nome.find("mar.bmp") != std::string::npos;
    BITMAP* b = solid_bitmap(folha ? 703 : 800, folha ? 359 : mar ? 1800 : 600, n);
    nomes[b] = papeis[n - 1];
    dados[papeis[n - 1]] = b;
    return b;
}

extern "C" void destroy_bitmap(BITMAP* b)
{
    static auto* original = real<void(BITMAP*)>("destroy_bitmap");
    if (!b)
        return;
    const auto i = nomes.find(b);
    if (i != nomes.end()) {
        registrar("destroy_bitmap " + i->second);
        nomes.erase(i);
    } else if (b != screen) {
        registrar("destroy_bitmap ?");
    }
    original(b);
}

extern "C" void allegro_message(const char* formato, ...)
{
    va_list args;
    va_start(args, formato);
    registrar("allegro_message " + texto_mostrado(formato, args));
    va_end(args);
}

// The library's shutdown, which its start-up leaves to the exit of the process.
extern "C" void allegro_exit()
{
    static auto* original = real<void()>("allegro_exit");
    std::fputs("call: allegro_exit\n", stderr);
    original();
}

namespace {

// Principal has no getters for its members; an explicit instantiation may
// name private members, which lets the test look at the boats it wired.
template <typename Tag, typename Tag::tipo M>
struct Abrir {
    friend typename Tag::tipo membro(Tag) { return M; }
};
struct DoJogador {
    using tipo = Jogador Principal::*;
    friend tipo membro(DoJogador);
};
struct DoJogador2 {
    using tipo = Jogador2 Principal::*;
    friend tipo membro(DoJogador2);
};
struct DoJogo {
    using tipo = Jogo Principal::*;
    friend tipo membro(DoJogo);
};
template struct Abrir<DoJogador, &Principal::jogador>;
template struct Abrir<DoJogador2, &Principal::jogador2>;
template struct Abrir<DoJogo, &Principal::jogo>;

// The log entries from the first one that starts with prefixo.
std::vector<std::string> desde(const std::string& prefixo)
{
    const auto i = std::find_if(registro.begin(), registro.end(), [&](const std::string& s) {
        return s.rfind(prefixo, 0) == 0;
    });
    return {i, registro.end()};
}

class PrincipalTest : public testing::Test {
protected:
    void SetUp() override
    {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        pasta_de_imagens();
        zerar();
        key[KEY_ESC] = 1;  // held: the root menu is left on its first test
    }
    void TearDown() override { key[KEY_ESC] = 0; }
};

TEST_F(PrincipalTest, StartsTheLibraryThenLoadsWiresAndShowsTheMenu)
{
    std::optional<Principal> p;
    p.emplace();
    std::vector<std::string> esperado = {
        "allegro_init",    "set_color_depth 32", "set_gfx_mode windowed 800 600 0 0",
        "install_timer",   "install_keyboard",   "install_mouse",
        "create_bitmap 800 600",
    };
    for (const char* c : caminhos)
        esperado.push_back(std::string("load_bitmap ") + c);
    esperado.push_back("show_mouse screen");
    EXPECT_THAT(registro, ElementsAreArray(esperado));

    Jogador& j1 = (*p).*membro(DoJogador());
    Jogador2& j2 = (*p).*membro(DoJogador2());
    Jogo& jogo = (*p).*membro(DoJogo());
    EXPECT_EQ(jogo.getbuffer(), dados["buffer"]);
    EXPECT_EQ(j1.getimg(), dados["sheet 1"]);
    EXPECT_EQ(j2.getimg(), dados["sheet 2"]);
    EXPECT_NE(dados["cursor"], dados["sheet 1"]) << "the cursor is a load of its own";

    struct Inicio {
        short x, y, l, h, vx, vy, sx, sy;
        bool operator==(const Inicio&) const = default;
    };
    const auto inicio = [](Personagem& b) {
        return Inicio{b.getx(), b.gety(), b.getl(), b.geth(),
                      b.getvx(), b.getvy(), b.getsx(), b.getsy()};
    };
    EXPECT_TRUE(inicio(j1) == (Inicio{250, 250, 65, 177, 1, 1, 11, 5}));
    EXPECT_TRUE(inicio(j2) == (Inicio{450, 250, 65, 177, 1, 1, 11, 5}));
}

TEST_F(PrincipalTest, TeardownReleasesEveryPictureOnceInOrder)
{
    std::optional<Principal> p;
    p.emplace();
    registro.clear();
    p.reset();
    ASSERT_EQ(registro.size(), 8u);
    const std::vector<std::string> primeiro(registro.begin(), registro.begin() + 5);
    EXPECT_THAT(primeiro, ElementsAre("clear_keybuf", "destroy_bitmap sheet 2",
                                      "destroy_bitmap sheet 1", "destroy_bitmap buffer",
                                      "destroy_bitmap sea"));
    // The menu's own three, in whatever order it releases them.
    const std::vector<std::string> menu(registro.begin() + 5, registro.end());
    EXPECT_THAT(menu, UnorderedElementsAreArray({"destroy_bitmap cursor",
                                                 "destroy_bitmap credits",
                                                 "destroy_bitmap root"}));
    EXPECT_TRUE(nomes.empty());
}

// A request to leave (the close button, a signal) ends the root menu at its
// first test, as Escape does, and the teardown releases every picture.
TEST_F(PrincipalTest, RequestToLeaveEndsTheMenuAndTheTeardownReleasesEverything)
{
    key[KEY_ESC] = 0;
    pedir_saida();
    {
        Principal p;
    }
    esquecer_saida();
    EXPECT_THAT(desde("show_mouse"), testing::Contains("destroy_bitmap sea"));
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "blit"), 0);
    EXPECT_EQ(std::count(registro.begin(), registro.end(), "clear_keybuf"), 1);
    EXPECT_TRUE(nomes.empty()) << "a picture was left alive";
}

class CargaFalha : public PrincipalTest, public testing::WithParamInterface<int> {};

// A load that finds no picture stops the start-up with ImagemInvalida, names
// the file, and every picture made before it is released exactly once.
TEST_P(CargaFalha, StopsTheStartUpAndReleasesWhatWasLoaded)
{
    // The box is only for a process with no terminal at all, as one started
    // from a desktop: this test stands for one.
    if (setsid() < 0) {
        const int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
        if (tty >= 0) {
            close(tty);
            GTEST_SKIP() << "started with a terminal of its own: no box to see";
        }
    }
    const int n = GetParam();
    falhar_na = n;
    testing::internal::CaptureStderr();
    EXPECT_THROW(Principal(), ImagemInvalida);
    const std::string saida = testing::internal::GetCapturedStderr();

    const std::string caminho = caminhos[n - 1];
    EXPECT_THAT(saida, HasSubstr(caminho));
    std::vector<std::string> cargas_feitas, liberadas = {"destroy_bitmap buffer"};
    for (int i = 0; i < n; ++i)
        cargas_feitas.push_back(std::string("load_bitmap ") + caminhos[i]);
    for (int i = 0; i < n - 1; ++i)
        liberadas.push_back(std::string("destroy_bitmap ") + papeis[i]);

    // From the failed load on: its message, the teardown of the library's
    // input (deinit), then the releases, nothing more.
    const std::vector<std::string> depois = desde("allegro_message");
    ASSERT_GE(depois.size(), 2u) << "no message shown, or no teardown";
    EXPECT_THAT(depois[0], HasSubstr(caminho));
    EXPECT_EQ(depois[1], "clear_keybuf");
    EXPECT_THAT(std::vector<std::string>(depois.begin() + 2, depois.end()),
                UnorderedElementsAreArray(liberadas));
    const std::vector<std::string> loads = [] {
        std::vector<std::string> v;
        for (const std::string& s : registro)
            if (s.rfind("load_bitmap", 0) == 0)
                v.push_back(s);
        return v;
    }();
    EXPECT_THAT(loads, ElementsAreArray(cargas_feitas));
    EXPECT_TRUE(nomes.empty()) << "a picture was left alive";
}

// A bad picture ends the start-up as any end of the program does: the
// game's teardown, then the library's own shutdown as the process exits.
TEST_F(PrincipalTest, ABadPictureEndsByTheTeardownAndTheLibrarysShutdown)
{
    EXPECT_EXIT(
        {
            falhar_na = 2;
            try {
                Principal p;
            } catch (const ImagemInvalida&) {
            }
            for (const std::string& s : desde("allegro_message"))
                std::fprintf(stderr, "log: %s\n", s.c_str());
            std::exit(1);
        },
        testing::ExitedWithCode(1),
        testing::ContainsRegex("log: clear_keybuf\n.*log: destroy_bitmap sea\n.*"
                               "call: allegro_exit\n"));
}

INSTANTIATE_TEST_SUITE_P(Principal, CargaFalha, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& i) {
                             return "load_" + std::to_string(i.param);
                         });

} // namespace
