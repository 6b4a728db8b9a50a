// Leaving the screens: a request to leave (the close button, a signal) ends
// each loop where Escape would end it, and with the option of one Escape per
// screen the play loop and the credits wait for Escape to be let go.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "common/contexto_de_teste.h"
#include "menu_driver.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"

namespace {

using namespace std::chrono_literals;

const Input kLeave{.leave = true};

struct Scripted {
    const char* name;
    Input first;
    Script script;
};

void each(const std::vector<Scripted>& cases, const std::function<void(World&)>& entry)
{
    for (const Scripted& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        play(c.first, c.script, [&] { entry(w); });
    }
}

TEST(Leaving, TheRootMenuEndsWhereEscapeWouldEndIt)
{
    const Input enter{.enter = true};
    each(
        {
            {"asked before the first pass, even with Enter", {.enter = true, .leave = true}, {}},
            {"asked during a pass", {}, {{shows(root(1)), kLeave}}},
            // The game ends at the top of its next pass and rests; the menu
            // pass that called it copies what it left, then the menu ends.
            {"asked during a game", enter, {{shows(kSea), kLeave}, {rests(100)}, {shows(kBlank)}}},
            {"asked during the credits", {.down = true},
             {{rests(200)}, {shows(root(1)), enter}, {shows(root_then_credits(2)), kLeave},
              {rests(100)}, {shows(kBlank)}}},
        },
        [](World& w) { w.menu.Raiz(); });
}

TEST(Leaving, TheCreditsAndThePlayLoopEndWhereEscapeWouldEndThem)
{
    each({{"credits asked before the first pass", kLeave, {{rests(100)}}},
          {"credits asked during a pass", {}, {{shows(kCredits), kLeave}, {rests(100)}}}},
         [](World& w) { w.menu.Creditos(); });
    each({{"game asked before the first pass", kLeave, {{rests(100)}}},
          {"game asked during a pass", {}, {{shows(kSea)}, {shows(kSea), kLeave}, {rests(100)}}}},
         [](World& w) { w.jogo.Iniciar(); });
}

// Escape is held as the loop starts; another thread does `later` 30 ms on.
// Returns whether Escape and the request to leave were still there at the
// loop's closing rest.
Input at_the_rest(bool once, const std::function<void(World&)>& entry,
                  const std::function<void()>& later)
{
    const ContextoDeTeste teste({.esc_uma_vez = once});
    World w;
    std::thread t([&] {
        std::this_thread::sleep_for(30ms);
        later();
    });
    const auto calls = play(kEsc, {{rests(100)}}, [&] { entry(w); });
    t.join();
    return calls.empty() ? Input{} : calls.front().held;
}

TEST(EscapeOnce, ThePlayLoopAndTheCreditsWaitUntilEscapeIsUp)
{
    const std::pair<const char*, std::function<void(World&)>> loops[] = {
        {"play loop", [](World& w) { w.jogo.Iniciar(); }},
        {"credits", [](World& w) { w.menu.Creditos(); }},
    };
    const auto release = [] { key[KEY_ESC] = 0; };
    for (const auto& [name, entry] : loops) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(at_the_rest(true, entry, release).esc) << "the rest came before Escape was up";
        EXPECT_TRUE(at_the_rest(false, entry, release).esc) << "without the option, no wait";
        // A request to leave ends the wait with Escape still down.
        const Input held = at_the_rest(true, entry, pedir_saida);
        EXPECT_TRUE(held.esc && held.leave);
    }
}

} // namespace
