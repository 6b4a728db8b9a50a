// The gamepads through the library's real joystick driver, with the pads
// the preloaded shim makes up. The driver comes with the X11 system driver,
// so the library is started on a private X server (no graphics mode needed).

#include "common/contexto_de_teste.h"
#include "platform/controles.h"
#include "fake_pads.h"
#include "loop/perguntas.h"
#include "loop/passadas.h"
#include "input/saida.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "xharness.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

// In the struct's namespace, where the test macros look for them.
static bool operator==(const EstadoControle& a, const EstadoControle& b)
{
    return a.cima == b.cima && a.baixo == b.baixo && a.direita == b.direita &&
           a.esquerda == b.esquerda && a.botao1 == b.botao1 && a.botao2 == b.botao2 &&
           a.botao3 == b.botao3;
}

static std::ostream& operator<<(std::ostream& out, const EstadoControle& e)
{
    return out << "{up " << e.cima << ", down " << e.baixo << ", right " << e.direita
               << ", left " << e.esquerda << ", button 1 " << e.botao1 << ", button 2 "
               << e.botao2 << ", button 3 " << e.botao3 << "}";
}

namespace {

// The play loop's end after Escape with one Escape per screen: the step
// waits for it to be let go, reading the source on.
void esperar_esc_solto()
{
    Estado e = estado_inicial(regras_de(opcoes()));
    e.tela = Tela::JOGO;
    e.esperando_esc = true;
    Passadas(Laco::JOGO).encerrar(e);
}

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const EstadoControle nothing{};

EstadoControle with(bool EstadoControle::*field)
{
    EstadoControle e;
    e.*field = true;
    return e;
}

// Axis values of the kernel's scale (the library reads about v * 127 / 32767).
constexpr short full = 32767;
constexpr short half = 16384;  // 63
constexpr short fifth = 6554;  // 25

class Pads : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Before allegro_init, so that the library's exit handler runs while
        // the server is still there.
        static xharness::Xvfb server;
        static bool started = false;
        if (!started) {
            ASSERT_TRUE(server.ok());
            setenv("DISPLAY", server.display().c_str(), 1);
            ASSERT_EQ(allegro_init(), 0) << allegro_error;
            started = true;
        }
    }
    void TearDown() override { parar_controles(); }

    static EstadoControle pass(int n)
    {
        ler_controles();
        return controle(n);
    }
    // Passes 10 ms apart until pad n reads `wanted`; how long it took, or
    // nothing if it did not within the limit.
    static std::optional<Clock::duration> until(int n, const EstadoControle& wanted,
                                                Clock::duration limit)
    {
        Clock::time_point start = Clock::now();
        while (Clock::now() - start < limit) {
            if (pass(n) == wanted)
                return Clock::now() - start;
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    FakePads pads;
};

// First in the file: when the tests run in one process, before any other
// test has started the library.
TEST(PadsNotStarted, ReadAllFalseAndLeaveTheLibraryAlone)
{
    FakePads pads;
    pads.plug(0);
    pads.axis(0, 0, full);
    pads.button(0, 0, true);
    ler_controles();
    for (int n = -1; n <= max_controles; ++n)
        EXPECT_EQ(controle(n), nothing) << "pad " << n;
    parar_controles();
    ler_controles();
    EXPECT_EQ(controle(0), nothing);
    EXPECT_EQ(joystick_driver, nullptr);
}

TEST_F(Pads, DirectionsCountOnlyPastTheDeadZone)
{
    struct Case {
        int deadzone;
        int axis;
        short value;
        EstadoControle expected;
    };
    const Case cases[] = {
        {25, 0, half, with(&EstadoControle::direita)},
        {25, 0, -half, with(&EstadoControle::esquerda)},
        {25, 1, half, with(&EstadoControle::baixo)},
        {25, 1, -half, with(&EstadoControle::cima)},
        {25, 0, fifth, nothing},
        {25, 1, -fifth, nothing},
        {25, 0, 9000, with(&EstadoControle::direita)},  // 34, just past 32
        {25, 0, 8000, nothing},                          // 31
        {0, 0, 0, nothing},
        {0, 0, 300, with(&EstadoControle::direita)},
        {0, 1, -300, with(&EstadoControle::cima)},
        {50, 0, half, nothing},
        {50, 1, 24000, with(&EstadoControle::baixo)},
        {90, 0, 28000, nothing},
        {90, 0, full, with(&EstadoControle::direita)},
        {90, 1, -full, with(&EstadoControle::cima)},
        // Outside 0 to 90: held to the nearest end.
        {200, 0, full, with(&EstadoControle::direita)},
        {200, 0, 28000, nothing},
        {-10, 0, 300, with(&EstadoControle::direita)},
    };
    pads.plug(0);
    for (const Case& c : cases) {
        iniciar_controles(c.deadzone);
        pads.axis(0, c.axis, c.value);
        EXPECT_EQ(pass(0), c.expected)
            << "dead zone " << c.deadzone << ", axis " << c.axis << " at " << c.value;
        pads.axis(0, c.axis, 0);
        EXPECT_EQ(pass(0), nothing) << "centred again";
        parar_controles();
    }
}

TEST_F(Pads, BothAxesAtOnceGiveADiagonal)
{
    pads.plug(0);
    iniciar_controles(25);
    pads.axis(0, 0, -full);
    pads.axis(0, 1, full);
    EstadoControle e = with(&EstadoControle::esquerda);
    e.baixo = true;
    EXPECT_EQ(pass(0), e);
}

TEST_F(Pads, TheFirstThreeButtonsOnly)
{
    pads.plug(0, 2, 4);
    iniciar_controles(25);
    pads.button(0, 0, true);
    EXPECT_EQ(pass(0), with(&EstadoControle::botao1));
    pads.button(0, 0, false);
    pads.button(0, 1, true);
    EXPECT_EQ(pass(0), with(&EstadoControle::botao2));
    pads.button(0, 1, false);
    pads.button(0, 2, true);
    EXPECT_EQ(pass(0), with(&EstadoControle::botao3));
    pads.button(0, 2, false);
    pads.button(0, 3, true);
    EXPECT_EQ(pass(0), nothing);
}

// A pad of eight axes as the kernel gives them: left stick, left trigger,
// right stick, right trigger, then the directional pad (hat).
TEST_F(Pads, TheHatSteersAndTriggersAtRestAndTheSecondStickDoNot)
{
    pads.plug(0, 8, 11);
    pads.axis(0, 2, -full);  // triggers at rest
    pads.axis(0, 5, -full);
    iniciar_controles(25);
    EXPECT_EQ(pass(0), nothing);
    pads.axis(0, 3, full);  // right stick
    pads.axis(0, 4, full);
    EXPECT_EQ(pass(0), nothing);
    pads.axis(0, 6, full);
    EXPECT_EQ(pass(0), with(&EstadoControle::direita));
    pads.axis(0, 6, 0);
    pads.axis(0, 7, -full);
    EXPECT_EQ(pass(0), with(&EstadoControle::cima));
    pads.axis(0, 7, 0);
    pads.axis(0, 0, -full);
    EXPECT_EQ(pass(0), with(&EstadoControle::esquerda));
}

TEST_F(Pads, TwoPadsAreReadApart)
{
    pads.plug(0);
    pads.plug(1);
    iniciar_controles(25);
    pads.axis(0, 0, -full);
    pads.button(0, 0, true);
    pads.axis(1, 1, full);
    pads.button(1, 1, true);
    EstadoControle first = with(&EstadoControle::esquerda);
    first.botao1 = true;
    EstadoControle second = with(&EstadoControle::baixo);
    second.botao2 = true;
    EXPECT_EQ(pass(0), first);
    EXPECT_EQ(controle(1), second);
    EXPECT_EQ(controle(2), nothing);
}

// The driver on its own stops at the first device missing.
TEST_F(Pads, PadTwoWorksWithoutPadOne)
{
    pads.plug(1);
    iniciar_controles(25);
    pads.axis(1, 0, full);
    EXPECT_EQ(pass(1), with(&EstadoControle::direita));
    EXPECT_EQ(controle(0), nothing);
    // The devices were named to the driver for its start only.
    EXPECT_EQ(get_config_string("joystick", "joystick_device_0", nullptr), nullptr);
}

TEST_F(Pads, NoPadAtAll)
{
    testing::internal::CaptureStderr();
    iniciar_controles(25);
    for (int i = 0; i < 3; ++i)
        ler_controles();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("barcos: no gamepad found", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    for (int n = -1; n <= max_controles; ++n)
        EXPECT_EQ(controle(n), nothing) << "pad " << n;
    EXPECT_EQ(num_joysticks, 0);
    // With a pad there, nothing is said.
    pads.plug(0);
    testing::internal::CaptureStderr();
    iniciar_controles(25);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Pads, APadPluggedInWhileRunningIsUsedWithinTwoSeconds)
{
    pads.plug(0);
    iniciar_controles(25);
    pads.axis(0, 1, -full);
    ASSERT_EQ(pass(0), with(&EstadoControle::cima));
    std::this_thread::sleep_for(300ms);  // not just after a look around
    pads.plug(1);
    pads.axis(1, 0, full);
    auto taken = until(1, with(&EstadoControle::direita), 2s);
    ASSERT_TRUE(taken) << "pad 2 not seen within 2 s";
    // The first pad's stick, held all along, still reads.
    EXPECT_EQ(controle(0), with(&EstadoControle::cima));
}

TEST_F(Pads, APadPulledOutReadsAllFalseInTheNextPass)
{
    pads.plug(0);
    pads.plug(1);
    iniciar_controles(25);
    pads.axis(0, 0, full);
    pads.button(0, 0, true);
    pads.axis(1, 1, full);
    EstadoControle held = with(&EstadoControle::direita);
    held.botao1 = true;
    ASSERT_EQ(pass(0), held);
    pads.unplug(0);
    EXPECT_EQ(pass(0), nothing);
    EXPECT_EQ(controle(1), with(&EstadoControle::baixo));
    // And stays so through the looks around that follow.
    Clock::time_point start = Clock::now();
    while (Clock::now() - start < 1500ms) {
        ASSERT_EQ(pass(0), nothing);
        ASSERT_EQ(controle(1), with(&EstadoControle::baixo));
        std::this_thread::sleep_for(20ms);
    }
}

TEST_F(Pads, APadPulledOutAndBackBetweenTwoPassesIsReadAgain)
{
    pads.plug(0);
    iniciar_controles(25);
    pads.axis(0, 0, full);
    ASSERT_EQ(pass(0), with(&EstadoControle::direita));
    pads.unplug(0);
    pads.plug(0);
    EXPECT_EQ(pass(0), nothing);
    pads.axis(0, 0, -full);
    EXPECT_EQ(pass(0), with(&EstadoControle::esquerda));
}

TEST_F(Pads, AfterStoppingAllFalseAndTheDriverStaysRemoved)
{
    pads.plug(0);
    iniciar_controles(25);
    pads.axis(0, 0, full);
    ASSERT_EQ(pass(0), with(&EstadoControle::direita));
    parar_controles();
    EXPECT_EQ(controle(0), nothing);
    EXPECT_EQ(joystick_driver, nullptr);
    pads.plug(1);
    Clock::time_point start = Clock::now();
    while (Clock::now() - start < 1200ms) {
        ASSERT_EQ(pass(0), nothing);
        ASSERT_EQ(controle(1), nothing);
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(joystick_driver, nullptr);
    // And it starts again.
    iniciar_controles(25);
    EXPECT_EQ(pass(0), with(&EstadoControle::direita));
}

// With one Escape per screen, the pad's second button that left a game is
// waited on to be let go; no pass runs meanwhile, so the wait reads the pad.
TEST_F(Pads, TheWaitForEscapeToBeLetGoReadsThePad)
{
    Opcoes o;
    o.controles = true;
    o.esc_uma_vez = true;
    const ContextoDeTeste teste(o);
    pads.plug(0);
    iniciar_controles(25);
    pads.button(0, 1, true);
    comecar_passada(Laco::JOGO);
    ASSERT_TRUE(acao(Acao::ESC));
    std::atomic<bool> done{false};
    std::thread let_go([&] {
        std::this_thread::sleep_for(50ms);
        pads.button(0, 1, false);
        // Should the wait not see it, the request to leave ends it.
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(10ms);
        if (!done)
            pedir_saida();
    });
    esperar_esc_solto();
    done = true;
    EXPECT_FALSE(saida_pedida()) << "the wait never saw the button let go";
    let_go.join();
}

} // namespace

int main(int argc, char** argv)
{
    FakePads::preload_into_self(argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
