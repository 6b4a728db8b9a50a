// Drives the menu loops pass by pass without a display.
//
// The test executable defines its own blit, rest, show_mouse and
// destroy_bitmap (menu_driver.cpp). Every whole-buffer copy to the screen and
// every rest becomes one recorded event; after each event the script of the
// running test sets the keys and the mouse for whatever runs next. Once the
// script is used up Escape is held, so every loop winds down.
#ifndef TESTS_MENU_MENU_DRIVER_H
#define TESTS_MENU_MENU_DRIVER_H

#include <allegro.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"

// What the player holds. The pointer defaults to (0, 0), outside every zone.
struct Input {
    bool esc = false;
    bool enter = false;
    bool up = false;
    bool down = false;
    int x = 0;
    int y = 0;
    int b = 0; // mouse_b: bit 0 is the left button
    bool leave = false; // the program is asked to leave (close button, signal)
};

inline const Input kEsc{.esc = true};

// Pointer places inside each zone, well away from its bounds.
inline constexpr Input kZone1{.x = 300, .y = 300};
inline constexpr Input kZone2{.x = 300, .y = 350};
inline constexpr Input kZone3{.x = 300, .y = 420};
inline constexpr Input kBackZone{.x = 400, .y = 550};

inline Input with(Input in, auto change)
{
    change(in);
    return in;
}

// A picture on the screen, described by what was drawn into a blank buffer,
// in this order: the root background, the cursor at an option's place, the
// credits background. `sea` stands for a pass of the play loop instead.
struct Look {
    bool root = false;
    int cursor = 0;
    bool credits = false;
    bool sea = false;
};

inline const Look kBlank{};
inline const Look kCredits{.credits = true};
inline const Look kSea{.sea = true};
inline Look root(int option) { return {.root = true, .cursor = option}; }
// The credits drawn over a root-menu pass that had not been cleared yet.
inline Look root_then_credits(int option)
{
    return {.root = true, .cursor = option, .credits = true};
}

// One expected event: a rest of `ms`, or (ms 0) a copy showing `look`.
struct Expect {
    unsigned ms = 0;
    Look look{};
};

inline Expect rests(unsigned ms) { return {.ms = ms}; }
inline Expect shows(Look l) { return {.look = l}; }

// An expected event and, if given, what the player holds from then on.
struct Step {
    Expect event;
    std::optional<Input> then{};
};
using Script = std::vector<Step>;

struct Call {
    bool is_rest = false;
    unsigned ms = 0;
    std::vector<std::uint32_t> picture; // copies only
    Input held;                         // keys and mouse at that moment
};

// The game objects wired the way the program wires them, over small fixture
// pictures made fresh for each world (their owners release them).
struct World {
    Menu menu;
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;

    World();
    BITMAP* buffer() { return jogo.getbuffer(); }
};

void hold(const Input& in);

// Holds `first`, runs `entry` under the script and checks every event
// against it. Returns the recorded events.
std::vector<Call> play(const Input& first, const Script& script,
                       const std::function<void()>& entry);

// The cursor places, as the player sees them.
struct Place {
    int x, y;
};
inline constexpr Place kPlaces[] = {{153, 275}, {90, 340}, {176, 403}};

// Pictures and their checks.
std::vector<std::uint32_t> picture_of(BITMAP* bmp);
const std::vector<std::uint32_t>& composed(const Look& look);
bool matches(const Look& look, const std::vector<std::uint32_t>& picture);
std::string describe_picture(const std::vector<std::uint32_t>& picture);

// Fresh copies of the fixture pictures, and the ones the checks compose from.
BITMAP* make_root();
BITMAP* make_credits();
BITMAP* make_cursor_sheet();

// Seam records outside the driven loops.
extern std::vector<BITMAP*>* destroyed_log;
struct ShowMouse {
    BITMAP* bmp;
    std::size_t events_before;
};
extern std::vector<ShowMouse> show_mouse_calls;

#endif
