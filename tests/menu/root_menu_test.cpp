// The root menu, pass by pass: what each pass shows, when it rests, how the
// selection moves, and where each way in and out leads.
#include <gtest/gtest.h>

#include <memory>

#include "menu_driver.h"

namespace {

// Runs the root menu of a fresh world under the script; the world is
// returned so that the back buffer can be looked at afterwards.
std::unique_ptr<World> raiz(const Input& first, const Script& script)
{
    auto w = std::make_unique<World>();
    play(first, script, [&] { w->menu.Raiz(); });
    return w;
}

const Input click1 = with(kZone1, [](Input& i) { i.b = 1; });
const Input click2 = with(kZone2, [](Input& i) { i.b = 1; });
const Input click3 = with(kZone3, [](Input& i) { i.b = 1; });

// Named scripted runs of the root menu.
struct Scripted {
    const char* name;
    Input first;
    Script script;
};

void raiz_each(const std::vector<Scripted>& cases)
{
    for (const Scripted& c : cases) {
        SCOPED_TRACE(c.name);
        raiz(c.first, c.script);
    }
}

// Holding the same input pass after pass: the cursor of every pass, and one
// 200 ms rest before each copy whenever Up or Down is held.
TEST(RootMenu, SelectionAndCursorPassByPass)
{
    struct Case {
        const char* name;
        Input held;
        std::vector<int> cursors;
    };
    const Case cases[] = {
        {"nothing held", {}, {1, 1, 1, 1}},
        {"Up wraps 1 -> 3 -> 2 -> 1", {.up = true}, {1, 3, 2, 1}},
        {"Down wraps 1 -> 2 -> 3 -> 1", {.down = true}, {1, 2, 3, 1}},
        {"Up and Down together: only Up", {.up = true, .down = true}, {1, 3, 2, 1}},
        {"Up with the pointer in zone 1", with(kZone1, [](Input& i) { i.up = true; }), {1, 1, 1, 1}},
        {"Up with the pointer in zone 2", with(kZone2, [](Input& i) { i.up = true; }), {1, 2, 2, 2}},
        {"Down with the pointer in zone 3", with(kZone3, [](Input& i) { i.down = true; }), {1, 3, 3, 3}},
        {"Down with the pointer in zone 1", with(kZone1, [](Input& i) { i.down = true; }), {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        for (std::size_t i = 0; i < c.cursors.size(); ++i) {
            if (c.held.up || c.held.down)
                s.push_back({rests(200)});
            s.push_back({shows(root(c.cursors[i]))});
        }
        s.back().then = kEsc;
        raiz(c.held, s);
    }
}

// Each zone's bounds are inclusive, and a pointer one past any bound (in the
// gaps between the zones too) selects nothing. One pass with Up held and one
// with Down held tell "nothing" (3 and 2) from every zone.
TEST(RootMenu, ZoneBoundsAndGaps)
{
    struct Case {
        int x, y, zone;
    };
    const Case cases[] = {
        // zone 1: x 260-534, y 266-320
        {260, 300, 1}, {259, 300, 0}, {534, 300, 1}, {535, 300, 0},
        {300, 266, 1}, {300, 265, 0}, {300, 320, 1}, {260, 266, 1}, {534, 320, 1},
        // gap y 321-334
        {300, 321, 0}, {300, 328, 0}, {300, 334, 0},
        // zone 2: x 200-603, y 335-384
        {200, 350, 2}, {199, 350, 0}, {603, 350, 2}, {604, 350, 0},
        {300, 335, 2}, {300, 384, 2}, {200, 335, 2}, {603, 384, 2},
        // gap y 385-401
        {300, 385, 0}, {300, 393, 0}, {300, 401, 0},
        // zone 3: x 290-481, y 402-448
        {290, 420, 3}, {289, 420, 0}, {481, 420, 3}, {482, 420, 0},
        {300, 402, 3}, {300, 448, 3}, {300, 449, 0}, {481, 448, 3},
        // wide of every zone, and the credits' back zone
        {0, 0, 0}, {700, 300, 0}, {400, 550, 0},
    };
    for (const Case& c : cases) {
        for (const bool up : {true, false}) {
            SCOPED_TRACE(testing::Message() << "pointer " << c.x << "," << c.y
                                            << (up ? " with Up" : " with Down"));
            const int expected = c.zone ? c.zone : up ? 3 : 2;
            raiz({.up = up, .down = !up, .x = c.x, .y = c.y},
                 {{rests(200)}, {shows(root(1)), Input{}}, {shows(root(expected)), kEsc}});
        }
    }
}

// The left button outside every zone, or any other button inside one, does
// nothing at all: plain passes with no game, credits or way out.
TEST(RootMenu, ButtonDoesNothingOutsideTheZones)
{
    struct Case {
        Input in;
        int second; // the cursor of the second pass
    };
    const Case cases[] = {
        {{.x = 300, .y = 321, .b = 1}, 1}, {{.x = 300, .y = 334, .b = 1}, 1},
        {{.x = 300, .y = 385, .b = 1}, 1}, {{.x = 300, .y = 401, .b = 1}, 1},
        {{.x = 259, .y = 300, .b = 1}, 1}, {{.x = 604, .y = 350, .b = 1}, 1},
        {{.x = 482, .y = 420, .b = 1}, 1}, {{.x = 400, .y = 550, .b = 1}, 1},
        {{.x = 300, .y = 300, .b = 2}, 1}, {{.x = 300, .y = 420, .b = 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.in.x << "," << c.in.y << " b" << c.in.b);
        raiz(c.in, {{shows(root(1))}, {shows(root(c.second)), kEsc}});
    }
}

// Enter acts on the option of the pass, and when that action returns a click
// in the matching zone starts it again before the pass ends.
TEST(RootMenu, EnterAndClickBothActInOnePass)
{
    {
        SCOPED_TRACE("the game");
        const Input enter1 = with(kZone1, [](Input& i) { i.enter = true; });
            const Input esc_click1 = with(click1, [](Input& i) { i.esc = true; });
        raiz(enter1, {
                         {shows(kSea), with(enter1, [](Input& i) { i.esc = true; })},
                         {rests(100), click1},     // the game ends; the player clicks zone 1
                         {shows(kSea), esc_click1}, // the game again, in the same pass
                         {rests(100), Input{}},
                         {shows(kBlank), kEsc},    // the pass copies what the game left
                     });
    }
    {
        SCOPED_TRACE("the credits");
        const Input enter2 = with(kZone2, [](Input& i) { i.enter = true; });
        const Input esc2 = with(kZone2, [](Input& i) { i.esc = true; });
            raiz({.down = true},
             {
                 {rests(200)},
                 {shows(root(1)), enter2},
                 // Opened by Enter; Enter outside the back zone does not close them.
                 {shows(root_then_credits(2)), esc2},
                 {rests(100), click2},
                 {shows(kCredits), esc2}, // opened by the click, in the same pass
                 {rests(100), Input{}},
                 {shows(kBlank), kEsc},
             });
    }
}

// Enter or the button still down when the game or the credits return starts
// the same action again in the next pass.
TEST(RootMenu, HeldEnterOrButtonReenters)
{
    const Input esc_click1 = with(click1, [](Input& i) { i.esc = true; });
    const Input esc_click2 = with(click2, [](Input& i) { i.esc = true; });
    const Input enter{.enter = true};
    const Input esc_enter{.esc = true, .enter = true};
    raiz_each({
        {"Enter on option 1", enter,
         {{shows(kSea), esc_enter}, {rests(100), enter}, {shows(kBlank)},
          {shows(kSea), kEsc}, {rests(100), Input{}}, {shows(kBlank), kEsc}}},
        {"button in zone 1", click1,
         {{shows(kSea), esc_click1}, {rests(100), click1}, {shows(kBlank)},
          {shows(kSea), kEsc}, {rests(100), Input{}}, {shows(kBlank), kEsc}}},
        {"Enter on option 2", {.down = true},
         {{rests(200)}, {shows(root(1)), enter},
          {shows(root_then_credits(2)), esc_enter}, {rests(100), enter}, {shows(kBlank)},
          {shows(root_then_credits(2)), kEsc}, {rests(100), Input{}}, {shows(kBlank), kEsc}}},
        // The click's button stays down through the credits: outside their
        // back zone it does not close them.
        {"button in zone 2", click2,
         {{shows(root_then_credits(1))}, {shows(kCredits), esc_click2},
          {rests(100), click2}, {shows(kBlank)},
          {shows(root_then_credits(2)), kEsc}, {rests(100), Input{}}, {shows(kBlank), kEsc}}},
    });
}

// The three ways out, and what the back buffer holds afterwards: Enter on
// option 3 and a click in zone 3 leave that pass's picture uncopied.
TEST(RootMenu, WaysOut)
{
    struct Case {
        const char* name;
        Input first;
        Script script;
        Look left;
    };
    const Input enter{.enter = true};
    const Case cases[] = {
        {"Escape at the first pass, even with Enter", {.esc = true, .enter = true}, {}, kBlank},
        {"Escape at the top of a later pass", {}, {{shows(root(1)), kEsc}}, kBlank},
        {"Enter on option 3", {.up = true}, {{rests(200)}, {shows(root(1)), enter}}, root(3)},
        {"Enter on option 3 reached with Down", {.down = true},
         {{rests(200)}, {shows(root(1))}, {rests(200)}, {shows(root(2)), enter}}, root(3)},
        {"click in zone 3", click3, {}, root(1)},
        {"click in zone 3 with option 3 selected", kZone3, {{shows(root(1)), click3}}, root(3)},
        // An Escape held past the game's rest still ends the menu once the
        // pass that called the game has finished.
        {"Escape held on after the game", enter,
         {{shows(kSea), kEsc}, {rests(100)}, {shows(kBlank)}}, kBlank},
        {"Escape held on after the credits", {.down = true},
         {{rests(200)}, {shows(root(1)), enter}, {shows(root_then_credits(2)), kEsc},
          {rests(100)}, {shows(kBlank)}}, kBlank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = raiz(c.first, c.script);
        EXPECT_TRUE(matches(c.left, picture_of(w->buffer())))
            << "the back buffer holds " << describe_picture(picture_of(w->buffer()));
    }
}

// What the pass that called the game or the credits copies: blank after a
// game, blank after credits left with Escape (above), the credits after
// credits left through the back zone, and the pass's own picture when the
// called loop saw Escape at once.
TEST(RootMenu, WhatTheCalledLoopsLeaveBehind)
{
    const Input back_click = with(kBackZone, [](Input& i) { i.b = 1; });
    const Input back_enter = with(kBackZone, [](Input& i) { i.enter = true; });
    const Input down = {.down = true};
    raiz_each({
        {"credits left with the button in the back zone", click2,
         {{shows(root_then_credits(1)), back_click}, {rests(100), Input{}},
          {shows(kCredits), kEsc}}},
        // The credits close in their first pass, before their own copy, and
        // open again in every menu pass while Enter stays down.
        {"credits opened by Enter with the pointer in the back zone", down,
         {{rests(200)}, {shows(root(1)), back_enter},
          {rests(100)}, {shows(root_then_credits(2))},
          {rests(100), Input{}}, {shows(root_then_credits(2)), kEsc}}},
        // Escape comes during the 200 ms rest, so the loop that the zone's
        // click calls sees it before drawing anything.
        {"credits that see Escape at once", with(click2, [](Input& i) { i.down = true; }),
         {{rests(200), with(click2, [](Input& i) { i.esc = true; })},
          {rests(100), Input{}}, {shows(root(1)), kEsc}}},
        {"game that sees Escape at once", with(click1, [](Input& i) { i.down = true; }),
         {{rests(200), with(click1, [](Input& i) { i.esc = true; })},
          {rests(100), Input{}}, {shows(root(1)), kEsc}}},
    });
}

} // namespace
