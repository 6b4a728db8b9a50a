// The play loop, driven through link seams: each copy of the back buffer to
// the screen is recorded with the picture it carries and runs the test's
// script for that pass (holding keys, pressing Escape); rest is recorded and
// does not wait; the sea picture is a fixture handed out by load_bitmap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/contexto_de_teste.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "common/headless.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"
#include "state/passo.h"
#include "support.h"

namespace {

// Colours of the fixtures, none of them the mask colour or a sea row.
constexpr int cor1 = 0xaa0000;   // player 1's sheet
constexpr int cor2 = 0x00bb00;   // player 2's sheet
constexpr int marca = 0x123456;  // what the buffer held before the game
constexpr int cor_mar = 0x010000; // sea row r has colour cor_mar + r
constexpr int largura_mar = 400;  // the right half of the buffer has no sea

struct Quadro {
    std::vector<int> px;
    int operator()(int x, int y) const { return px[y * 800 + x]; }
};

Quadro copiar(BITMAP* b)
{
    Quadro q;
    q.px.reserve(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            q.px.push_back(getpixel(b, x, y));
    return q;
}

std::vector<std::string> eventos;
std::vector<Quadro> quadros;          // one per pass, as copied to the screen
std::function<void(int)> roteiro;     // runs after the copy of pass n (from 1)
#ifndef NDEBUG
std::vector<unsigned long> passos;    // the step's runs so far, at each copy
#endif
BITMAP* esperado_buffer = nullptr;

void segurar(int tecla, bool baixo) { key[tecla] = baixo ? 1 : 0; }

} // namespace

extern "C" void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    static auto* original = real<void(BITMAP*, BITMAP*, int, int, int, int, int, int)>("blit");
    if (dst != screen) {
        original(src, dst, sx, sy, dx, dy, w, h);
        return;
    }
    eventos.push_back((src == esperado_buffer ? "blit buffer " : "blit other ") +
                      std::to_string(sx) + " " + std::to_string(sy) + " " + std::to_string(dx) +
                      " " + std::to_string(dy) + " " + std::to_string(w) + " " +
                      std::to_string(h));
    quadros.push_back(copiar(src));
#ifndef NDEBUG
    passos.push_back(passos_dados());
#endif
    if (quadros.size() > 1000) {
        std::fprintf(stderr, "the play loop does not end on Escape\n");
        std::abort();
    }
    if (roteiro)
        roteiro(static_cast<int>(quadros.size()));
}

extern "C" void rest(unsigned int ms) { eventos.push_back("rest " + std::to_string(ms)); }

extern "C" BITMAP* load_bitmap(const char* caminho, RGB*)
{
    if (std::string(caminho) != "Arquivos//Imagens//mar.bmp")
        return nullptr;
    BITMAP* mar = solid_bitmap(largura_mar, 1800, 0);
    for (int r = 0; r < 1800; ++r)
        hline(mar, 0, r, largura_mar - 1, cor_mar + r);
    return mar;
}

namespace {

// Top edge of the first run of colour cor in column x, or -1.
int topo(const Quadro& q, int x, int cor)
{
    for (int y = 0; y < 600; ++y)
        if (q(x, y) == cor)
            return y;
    return -1;
}

// True when the rectangle holds colour cor and only it.
bool preenchido(const Quadro& q, int x, int y, int l, int h, int cor)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + l; ++i)
            if (q(i, j) != cor)
                return false;
    return true;
}

// Nothing of colour cor lies outside the rectangle.
bool so_dentro(const Quadro& q, int x, int y, int l, int h, int cor)
{
    for (int j = 0; j < 600; ++j)
        for (int i = 0; i < 800; ++i)
            if (q(i, j) == cor && (i < x || i >= x + l || j < y || j >= y + h))
                return false;
    return true;
}

bool tudo(BITMAP* b, int cor)
{
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) != cor)
                return false;
    return true;
}

// The sea's top edge as drawn: the row of the sea at the buffer's top.
int mar_y(const Quadro& q) { return -(q(0, 0) - cor_mar); }

void preparar(Personagem& p, int cor, BITMAP* buffer, short x, short y)
{
    p.setimg(solid_bitmap(703, 359, cor));
    p.setbuffer(buffer);
    p.seth(177);
    p.setl(65);
    p.setx(x);
    p.sety(y);
    p.setvx(1);
    p.setvy(1);
    p.setsx(11);
    p.setsy(5);
}

class Tela1 : public testing::Test {
protected:
    void SetUp() override
    {
        start_headless(32);
        pasta_de_imagens();
        if (!screen)
            screen = solid_bitmap(800, 600, 0);
        soltar_tudo();
        eventos.clear();
        quadros.clear();
#ifndef NDEBUG
        passos.clear();
#endif
        roteiro = nullptr;
        jogo.Inicializar();
        esperado_buffer = jogo.getbuffer();
    }
    void TearDown() override
    {
        soltar_tudo();
        roteiro = nullptr;
    }
    static void soltar_tudo()
    {
        for (int k = 0; k < KEY_MAX; ++k)
            key[k] = 0;
    }

    // Both boats on their start places unless told otherwise.
    void barcos(short y1 = 250, short x2 = 450, short y2 = 250)
    {
        preparar(jogador, cor1, jogo.getbuffer(), 250, y1);
        preparar(jogador2, cor2, jogo.getbuffer(), x2, y2);
        jogo.setjogadores(&jogador, &jogador2);
    }

    // Plays one game that ends with Escape pressed during its pass n.
    void jogar(int n)
    {
        const int antes = static_cast<int>(quadros.size());
        roteiro = [n, antes](int passe) {
            if (passe - antes >= n)
                segurar(KEY_ESC, true);
        };
        jogo.Iniciar();
        roteiro = nullptr;
    }

    Jogador jogador;
    Jogador2 jogador2;
    Jogo jogo;
};

std::vector<std::string> copias(int n, std::string depois)
{
    std::vector<std::string> v(n, "blit buffer 0 0 0 0 800 600");
    v.push_back(std::move(depois));
    return v;
}

TEST_F(Tela1, EachPassDrawsSeaThenBoatsCopiesThenMovesAndClearsAtItsEnd)
{
    barcos();
    clear_to_color(jogo.getbuffer(), marca);  // the picture the menu left
    segurar(KEY_DOWN, true);                  // player 1 sails down
    segurar(KEY_S, true);                     // and so does player 2
    jogar(3);

    EXPECT_EQ(eventos, copias(3, "rest 100"));
    ASSERT_EQ(quadros.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const Quadro& q = quadros[k];
        SCOPED_TRACE("pass " + std::to_string(k + 1));
        // Each pass shows the state from before its own step.
        EXPECT_EQ(mar_y(q), -1200 + k);
        EXPECT_TRUE(preenchido(q, 250, 250 + k, 65, 177, cor1));
        EXPECT_TRUE(so_dentro(q, 250, 250 + k, 65, 177, cor1));
        EXPECT_TRUE(preenchido(q, 450, 250 + k, 65, 177, cor2));
        EXPECT_TRUE(so_dentro(q, 450, 250 + k, 65, 177, cor2));
        // Beyond the sea the first pass still shows what the buffer held,
        // the later ones the clear made at the end of the pass before.
        EXPECT_EQ(q(700, 10), k == 0 ? marca : 0);
    }
    EXPECT_TRUE(tudo(jogo.getbuffer(), 0)) << "the buffer is left cleared";
#ifndef NDEBUG
    // Every pass runs the step: its top before the copy, its rules after.
    ASSERT_EQ(passos.size(), 3u);
    EXPECT_GE(passos[1] - passos[0], 2u);
    EXPECT_GE(passos[2] - passos[1], 2u);
    EXPECT_GE(passos_dados() - passos[2], 2u) << "the last pass's rules and the Escape";
#endif
}

// The options change nothing of a pass: the same copies to the screen, the
// same pictures, the same closing rest; the pace waits with the C++ clock.
TEST_F(Tela1, OptionsLeaveEveryPassAsItIs)
{
    const Opcoes casos[] = {
        {},
        {.fps = 1000},
        {.botao_fechar = true},
        {.fps = 1000, .botao_fechar = true},
    };
    std::vector<Quadro> sem_opcoes;
    for (const Opcoes& o : casos) {
        SCOPED_TRACE(testing::Message() << "fps " << o.fps << " close button " << o.botao_fechar);
        const ContextoDeTeste teste(o);
        Jogo j;
        j.Inicializar();
        esperado_buffer = j.getbuffer();
        Jogador j1;
        Jogador2 j2;
        preparar(j1, cor1, j.getbuffer(), 250, 250);
        preparar(j2, cor2, j.getbuffer(), 450, 250);
        j.setjogadores(&j1, &j2);
        eventos.clear();
        quadros.clear();
        segurar(KEY_DOWN, true);
        segurar(KEY_S, true);
        roteiro = [](int passe) { segurar(KEY_ESC, passe >= 3); };
        j.Iniciar();
        roteiro = nullptr;
        soltar_tudo();
        EXPECT_EQ(eventos, copias(3, "rest 100"));
        if (sem_opcoes.empty())
            sem_opcoes = quadros;
        ASSERT_EQ(quadros.size(), sem_opcoes.size());
        for (std::size_t k = 0; k < quadros.size(); ++k)
            EXPECT_TRUE(quadros[k].px == sem_opcoes[k].px) << "pass " << k + 1;
    }
    esperado_buffer = jogo.getbuffer();
}

TEST_F(Tela1, EscapeAlreadyDownRunsNoPass)
{
    barcos();
    clear_to_color(jogo.getbuffer(), marca);
    segurar(KEY_DOWN, true);
    segurar(KEY_ESC, true);
    jogo.Iniciar();

    EXPECT_EQ(eventos, copias(0, "rest 100"));
    EXPECT_TRUE(tudo(jogo.getbuffer(), marca)) << "the buffer keeps what it held";

    // Nothing moved: the next game starts from the start values.
    segurar(KEY_ESC, false);
    segurar(KEY_DOWN, false);
    jogar(1);
    ASSERT_EQ(quadros.size(), 1u);
    EXPECT_EQ(mar_y(quadros[0]), -1200);
    EXPECT_EQ(topo(quadros[0], 260, cor1), 250);
    EXPECT_EQ(topo(quadros[0], 460, cor2), 250);
}

TEST_F(Tela1, EscapeDuringAPassLetsItFinishAndTheNextGameResumes)
{
    barcos();
    segurar(KEY_DOWN, true);
    segurar(KEY_S, true);
    jogar(2);
    EXPECT_EQ(eventos, copias(2, "rest 100"));
    EXPECT_TRUE(tudo(jogo.getbuffer(), 0)) << "the last pass ended with its clear";
    ASSERT_EQ(quadros.size(), 2u);
    EXPECT_EQ(topo(quadros[1], 260, cor1), 251);

    // The second game's first picture shows the state after the last
    // pass's moves, not the picture last seen.
    segurar(KEY_ESC, false);
    segurar(KEY_DOWN, false);
    segurar(KEY_S, false);
    eventos.clear();
    quadros.clear();
    jogar(1);
    EXPECT_EQ(eventos, copias(1, "rest 100"));
    ASSERT_EQ(quadros.size(), 1u);
    EXPECT_EQ(mar_y(quadros[0]), -1198);
    EXPECT_EQ(topo(quadros[0], 260, cor1), 252);
    EXPECT_EQ(topo(quadros[0], 460, cor2), 252);
}

// Both blocking tests of a pass come before either boat moves, and their
// flags hold the boats back in that same pass. Player 2 stands straight
// below player 1 in the same columns.
TEST_F(Tela1, BlockingTestsSeeThePositionsShownAndActInTheSamePass)
{
    struct Caso {
        const char* nome;
        short y2;         // player 2's top edge; player 1's is 250, bottom 427
        int tecla2;       // what player 2 holds, or 0; player 1 holds Down
        int y1_depois, y2_depois;
    };
    const Caso casos[] = {
        // Touching from the start: player 1 is held back on pass 1 itself.
        {"touching", 427, 0, 250, 427},
        // One row apart: player 1 moves down into contact, and player 2,
        // judged against where player 1 was, still moves up.
        {"one_row_apart", 428, KEY_W, 251, 427},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Jogador j1;
        Jogador2 j2;
        preparar(j1, cor1, jogo.getbuffer(), 250, 250);
        preparar(j2, cor2, jogo.getbuffer(), 250, c.y2);
        jogo.setjogadores(&j1, &j2);
        quadros.clear();
        segurar(KEY_DOWN, true);
        if (c.tecla2)
            segurar(c.tecla2, true);
        jogar(2);
        soltar_tudo();
        ASSERT_EQ(quadros.size(), 2u);
        EXPECT_EQ(topo(quadros[1], 260, cor1), c.y1_depois);
        EXPECT_EQ(topo(quadros[1], 260, cor2), c.y2_depois);
    }
}

TEST_F(Tela1, PlayerTwoIsDrawnOverPlayerOne)
{
    barcos(250, 280, 300);
    jogar(1);
    ASSERT_EQ(quadros.size(), 1u);
    const Quadro& q = quadros[0];
    EXPECT_TRUE(preenchido(q, 280, 300, 65, 177, cor2)) << "player 2 whole, over player 1";
    EXPECT_TRUE(preenchido(q, 250, 250, 30, 177, cor1)) << "player 1 left of player 2";
    EXPECT_TRUE(preenchido(q, 250, 250, 65, 50, cor1)) << "player 1 above player 2";
}

} // namespace
