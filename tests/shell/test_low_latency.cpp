// The calls a pass of each loop makes with and without --low-latency,
// headless. Link seams stand in for the copy to the screen, the rest and
// the library's two X11 functions, and a source of inputs wraps the live
// one; all of them write one log, in the order the game makes the calls.
// The driver is steered by handing preparar_latencia the id to check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "common/contexto_de_teste.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"
#include "common/headless.h"
#include "loop/perguntas.h"
#include "platform/latencia.h"
#include "support.h"
#include "loop/contexto.h"

namespace {

std::vector<std::string> log_;
int copies = 0;
int copies_before_escape = 0;

void note(const std::string& what)
{
    // Many reads in a row are one step of the pass.
    if (what == "input" && !log_.empty() && log_.back() == "input")
        return;
    log_.push_back(what);
}

// The live inputs, each read noted.
class Noted : public Fonte {
public:
    void passada(Laco l) override
    {
        note("pass");
        fonte_ao_vivo().passada(l);
    }
    bool acao(Acao a) override
    {
        note("input");
        return fonte_ao_vivo().acao(a);
    }
    int ponteiro_x() override
    {
        note("input");
        return fonte_ao_vivo().ponteiro_x();
    }
    int ponteiro_y() override
    {
        note("input");
        return fonte_ao_vivo().ponteiro_y();
    }
    bool botao() override
    {
        note("input");
        return fonte_ao_vivo().botao();
    }
};

} // namespace

extern "C" void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    static auto* original = real<void(BITMAP*, BITMAP*, int, int, int, int, int, int)>("blit");
    original(src, dst, sx, sy, dx, dy, w, h);
    if (dst != screen)
        return;
    note("copy");
    if (++copies == copies_before_escape)
        key[KEY_ESC] = 1;
    if (copies > 100)
        std::abort();
}

extern "C" void rest(unsigned int ms) { note("rest " + std::to_string(ms)); }
extern "C" void _xwin_flush_buffers(void) { note("flush"); }
extern "C" void _xwin_handle_input(void) { note("events"); }

namespace {

struct World {
    Menu menu;
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;

    World()
    {
        jogo.Inicializar();
        for (auto [p, x] : {std::pair<Personagem*, short>{&jogador, 250}, {&jogador2, 450}}) {
            p->setimg(solid_bitmap(703, 359, 0xaa0000));
            p->setbuffer(jogo.getbuffer());
            p->seth(177);
            p->setl(65);
            p->setx(x);
            p->sety(250);
            p->setvx(1);
            p->setvy(1);
            p->setsx(11);
            p->setsy(5);
        }
        jogo.setjogadores(&jogador, &jogador2);
        menu.setbuffer(jogo.getbuffer());
        menu.setfundoraiz(solid_bitmap(800, 600, 0x102030));
        menu.setfundocreditos(solid_bitmap(800, 600, 0x203040));
        menu.setcursor(solid_bitmap(703, 359, 0x304050));
        menu.setjogo(&jogo);
    }
};

std::string joined(const std::vector<std::string>& v)
{
    std::ostringstream s;
    for (std::size_t i = 0; i < v.size(); ++i)
        s << (i ? " " : "") << v[i];
    return s.str();
}

TEST(LowLatency, TheCallsOfAPassOfEachLoopWithAndWithoutTheOption)
{
    start_headless(32);
    pasta_de_imagens();
    if (!screen)
        screen = solid_bitmap(800, 600, 0);

    struct Loop {
        const char* name;
        std::function<void(World&)> run;
        std::string end; // the pass that sees Escape, and what follows it
    };
    const Loop loops[] = {
        {"root menu", [](World& w) { w.menu.Raiz(); }, "pass input"},
        {"credits", [](World& w) { w.menu.Creditos(); }, "pass input rest 100"},
        {"game", [](World& w) { w.jogo.Iniciar(); }, "pass input rest 100"},
    };
    // The menus read all their inputs before the copy; the play loop reads
    // its moves after it, right where the X events have just been read.
    struct Case {
        const char* loop;
        bool option;
        int driver;
        const char* pass;
    };
    const Case cases[] = {
        {"root menu", false, SYSTEM_XWINDOWS, "pass input copy"},
        {"root menu", true, SYSTEM_XWINDOWS, "pass input copy flush events"},
        {"root menu", true, SYSTEM_NONE, "pass input copy"},
        {"credits", false, SYSTEM_XWINDOWS, "pass input copy"},
        {"credits", true, SYSTEM_XWINDOWS, "pass input copy flush events"},
        {"credits", true, SYSTEM_NONE, "pass input copy"},
        {"game", false, SYSTEM_XWINDOWS, "pass input copy input"},
        {"game", true, SYSTEM_XWINDOWS, "pass input copy flush events input"},
        {"game", true, SYSTEM_NONE, "pass input copy input"},
    };

    Noted noted;
    ContextoDeTeste teste;
    usar_fonte(&noted);
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + (c.option ? ", with the option" : ", without it") +
                     (c.driver == SYSTEM_XWINDOWS ? ", X11" : ", another driver"));
        const Loop& loop = *std::find_if(std::begin(loops), std::end(loops),
                                         [&](const Loop& l) { return l.name == std::string(c.loop); });
        World w;
        preparar_latencia(c.option, c.driver);
        log_.clear();
        copies = 0;
        copies_before_escape = 2;
        key[KEY_ESC] = 0;
        loop.run(w);
        key[KEY_ESC] = 0;
        EXPECT_EQ(joined(log_), std::string(c.pass) + " " + c.pass + " " + loop.end);
    }
    preparar_latencia(false, SYSTEM_NONE);
    const std::string err = testing::internal::GetCapturedStderr();
    // Asked for three times on another driver: said once.
    EXPECT_EQ(err, "barcos: low latency works only on the X11 display driver; it is off\n");
}

} // namespace
