// The inputs: with the default settings every question reads the library's
// own variable, and a pass asks its questions in the order the loops have
// always read them; remapped keys answer for their player; and any source
// can stand in for the live one without the classes knowing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/contexto_de_teste.h"
#include "loop/perguntas.h"
#include "menu_driver.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"

namespace {

void release_all()
{
    std::memset(const_cast<char*>(key), 0, KEY_MAX);
    mouse_x = 0;
    mouse_y = 0;
    mouse_b = 0;
}

// Passes every question on to the live source and writes down each one.
class Listening : public Fonte {
public:
    std::vector<std::string> asked;

    void passada(Laco l) override
    {
        asked.push_back(l == Laco::RAIZ ? "pass root" : l == Laco::JOGO ? "pass game" : "pass credits");
        fonte_ao_vivo().passada(l);
    }
    bool acao(Acao a) override
    {
        static const char* const names[] = {"esc",  "enter", "menu up", "menu down",
                                            "p1 up", "p1 down", "p1 right", "p1 left",
                                            "p2 up", "p2 down", "p2 right", "p2 left"};
        asked.push_back(names[static_cast<int>(a)]);
        return fonte_ao_vivo().acao(a);
    }
    int ponteiro_x() override
    {
        asked.push_back("x");
        return fonte_ao_vivo().ponteiro_x();
    }
    int ponteiro_y() override
    {
        asked.push_back("y");
        return fonte_ao_vivo().ponteiro_y();
    }
    bool botao() override
    {
        asked.push_back("button");
        return fonte_ao_vivo().botao();
    }
};

class Inputs : public ::testing::Test {
protected:
    void SetUp() override { release_all(); }
    void TearDown() override { release_all(); }
    // The test's options and source, gone with it.
    ContextoDeTeste teste;
};

// Each action answers from its key alone, and the pointer and the button
// from mouse_x, mouse_y and bit 0 of mouse_b.
TEST_F(Inputs, EachQuestionReadsItsOwnLibraryVariable)
{
    const struct {
        Acao acao;
        int key;
    } keys[] = {
        {Acao::ESC, KEY_ESC},       {Acao::ENTER, KEY_ENTER},      {Acao::MENU_CIMA, KEY_UP},
        {Acao::MENU_BAIXO, KEY_DOWN}, {Acao::J1_CIMA, KEY_UP},       {Acao::J1_BAIXO, KEY_DOWN},
        {Acao::J1_DIREITA, KEY_RIGHT}, {Acao::J1_ESQUERDA, KEY_LEFT}, {Acao::J2_CIMA, KEY_W},
        {Acao::J2_BAIXO, KEY_S},     {Acao::J2_DIREITA, KEY_D},     {Acao::J2_ESQUERDA, KEY_A},
    };
    for (int held = 0; held < KEY_MAX; ++held) {
        release_all();
        key[held] = 1;
        for (const auto& k : keys)
            EXPECT_EQ(acao(k.acao), held == k.key) << "action " << static_cast<int>(k.acao)
                                                   << " with key " << held;
    }
    release_all();
    mouse_x = 123;
    mouse_y = -7;
    EXPECT_EQ(ponteiro_x(), 123);
    EXPECT_EQ(ponteiro_y(), -7);
    for (int b : {0, 2, 4}) {
        mouse_b = b;
        EXPECT_FALSE(botao()) << b;
        mouse_b = b | 1;
        EXPECT_TRUE(botao()) << (b | 1);
    }
}

TEST_F(Inputs, RemappedKeysAnswerForTheirPlayerAndTheOldOnesNoLonger)
{
    Opcoes o;
    o.teclas[1] = {KEY_I, KEY_K, KEY_L, KEY_J};
    o.teclas[0].cima = KEY_PGUP;
    definir_opcoes(o);
    key[KEY_W] = 1;
    key[KEY_UP] = 1;
    EXPECT_FALSE(acao(Acao::J2_CIMA));
    EXPECT_FALSE(acao(Acao::J1_CIMA));
    EXPECT_TRUE(acao(Acao::MENU_CIMA)); // the menu's keys are fixed
    key[KEY_I] = 1;
    key[KEY_PGUP] = 1;
    EXPECT_TRUE(acao(Acao::J2_CIMA));
    EXPECT_TRUE(acao(Acao::J1_CIMA));
    key[KEY_J] = 1;
    EXPECT_TRUE(acao(Acao::J2_ESQUERDA));
    EXPECT_FALSE(acao(Acao::J1_ESQUERDA));
}

// The questions of whole passes, in order, as the loops have always read
// the library: Escape first; Enter for the option on show; Up, and Down
// only when Up is up; each zone's bounds until the first that fails, and
// the button inside a zone; each boat's keys until the first allowed move.
TEST_F(Inputs, APassAsksWhatItAlwaysReadAndInTheSameOrder)
{
    struct Case {
        const char* name;
        Input held;
        std::vector<std::string> first_pass;
    };
    const Case cases[] = {
        {"nothing held", {}, {"pass root", "esc", "enter", "menu up", "menu down", "x", "x", "x"}},
        {"up held", {.up = true}, {"pass root", "esc", "enter", "menu up", "x", "x", "x"}},
        {"pointer in zone 2",
         {.x = 300, .y = 350},
         {"pass root", "esc", "enter", "menu up", "menu down", "x", "x", "y", "y", "x", "x", "y",
          "y", "button", "x", "x", "y"}},
        {"pointer right of every zone",
         {.x = 700, .y = 350},
         {"pass root", "esc", "enter", "menu up", "menu down", "x", "x", "x", "x", "x", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Listening l;
        usar_fonte(&l);
        Script script{{shows(root(1)), kEsc}};
        if (c.held.up)
            script.insert(script.begin(), {rests(200)});
        play(c.held, script, [&] { w.menu.Raiz(); });
        usar_fonte(nullptr);
        ASSERT_GE(l.asked.size(), c.first_pass.size());
        EXPECT_EQ(std::vector<std::string>(l.asked.begin(), l.asked.begin() + c.first_pass.size()),
                  c.first_pass);
    }
}

TEST_F(Inputs, AGamePassAsksEachBoatsKeysUntilTheFirstAllowedMove)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<std::string> pass;
    };
    const Case cases[] = {
        {"nothing held",
         {},
         {"pass game", "esc", "p1 up", "p1 down", "p1 right", "p1 left", "p2 up", "p2 down",
          "p2 right", "p2 left", "pass game", "esc"}},
        {"player 1 right, player 2 up",
         {KEY_RIGHT, KEY_W},
         {"pass game", "esc", "p1 up", "p1 down", "p1 right", "p2 up", "pass game", "esc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Listening l;
        release_all();
        for (int k : c.keys)
            key[k] = 1;
        usar_fonte(&l);
        // One pass, then Escape at the top of the next.
        const Input keep_nothing{};
        play(keep_nothing, {{shows(kSea), kEsc}, {rests(100)}}, [&] {
            for (int k : c.keys)
                key[k] = 1;
            w.jogo.Tela1();
        });
        usar_fonte(nullptr);
        ASSERT_GE(l.asked.size(), c.pass.size());
        EXPECT_EQ(std::vector<std::string>(l.asked.begin(), l.asked.begin() + c.pass.size()),
                  c.pass);
    }
}

// A source of another kind drives the boats and the menu: the classes ask
// and never read the library themselves.
class Scripted : public Fonte {
public:
    bool p1_right = false;
    int passes = 0;
    void passada(Laco) override { ++passes; }
    bool acao(Acao a) override
    {
        if (a == Acao::ESC)
            return passes > 1;
        return a == Acao::J1_DIREITA && p1_right;
    }
    int ponteiro_x() override { return 0; }
    int ponteiro_y() override { return 0; }
    bool botao() override { return false; }
};

TEST_F(Inputs, AnotherSourceSpeaksForThePlayers)
{
    World w;
    const short x = w.jogador.getx();
    Scripted s;
    s.p1_right = true;
    usar_fonte(&s);
    // The library's keys say nothing the source does not.
    key[KEY_LEFT] = 1;
    key[KEY_S] = 1;
    play({}, {{shows(kSea)}, {rests(100)}}, [&] { w.jogo.Tela1(); });
    usar_fonte(nullptr);
    EXPECT_EQ(s.passes, 2);
    EXPECT_EQ(w.jogador.getx(), x + 1);
    EXPECT_EQ(w.jogador2.gety(), 250);
}

} // namespace
