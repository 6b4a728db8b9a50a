// The credits screen on its own: the back zone with Enter or the left button,
// Escape anywhere, and the 100 ms rest after every way out.
#include <gtest/gtest.h>

#include "menu_driver.h"

namespace {

struct Point {
    int x, y;
};

// Both ends of each range of the back zone (x 260-524, y 533-575) are inside.
constexpr Point kInside[] = {{260, 550}, {524, 550}, {400, 533}, {400, 575},
                             {260, 533}, {524, 575}, {400, 550}};
// One past each bound, the root menu's zone 2, and the origin.
constexpr Point kOutside[] = {{259, 550}, {525, 550}, {400, 532}, {400, 576},
                              {300, 350}, {0, 0}};

struct Way {
    const char* name;
    Input (*at)(Point);
};
const Way kWays[] = {
    {"Enter", [](Point p) { return Input{.enter = true, .x = p.x, .y = p.y}; }},
    {"left button", [](Point p) { return Input{.x = p.x, .y = p.y, .b = 1}; }},
};

void expect_buffer(World& w, const Look& look)
{
    EXPECT_TRUE(matches(look, picture_of(w.buffer())))
        << "the back buffer holds " << describe_picture(picture_of(w.buffer()));
}

// Inside the back zone, Enter or the button closes the credits in their
// first pass, before the copy, leaving their picture in the back buffer.
TEST(Credits, BackZoneClosesWithEnterOrButton)
{
    for (const Way& way : kWays) {
        for (const Point p : kInside) {
            SCOPED_TRACE(testing::Message() << way.name << " at " << p.x << "," << p.y);
            World w;
            play(way.at(p), {{rests(100), Input{}}}, [&] { w.menu.Creditos(); });
            expect_buffer(w, kCredits);
        }
    }
}

// Elsewhere neither does anything, nor does another button inside the zone;
// Escape then leaves after the pass was copied and cleared.
TEST(Credits, NothingButEscapeLeavesOutsideTheBackZone)
{
    std::vector<std::pair<std::string, Input>> cases;
    for (const Way& way : kWays)
        for (const Point p : kOutside)
            cases.emplace_back(std::string(way.name) + " at " + std::to_string(p.x) + "," +
                                   std::to_string(p.y),
                               way.at(p));
    cases.emplace_back("right button in the back zone", Input{.x = 400, .y = 550, .b = 2});
    cases.emplace_back("nothing held in the back zone", Input{.x = 400, .y = 550});

    for (const auto& [name, in] : cases) {
        SCOPED_TRACE(name);
        World w;
        play(in, {{shows(kCredits)}, {shows(kCredits), kEsc}, {rests(100), Input{}}},
             [&] { w.menu.Creditos(); });
        expect_buffer(w, kBlank);
    }
}

// A held Enter or button acts once the pointer reaches the back zone.
TEST(Credits, HeldInputActsWhenThePointerArrives)
{
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        World w;
        play(way.at({300, 350}), {{shows(kCredits), way.at({400, 550})}, {rests(100), Input{}}},
             [&] { w.menu.Creditos(); });
        expect_buffer(w, kCredits);
    }
}

// Escape leaves wherever the pointer is, before anything is drawn, even
// with the back zone's own ways held too.
TEST(Credits, EscapeLeavesAnywhere)
{
    const Input cases[] = {
        {.esc = true},
        {.esc = true, .x = 300, .y = 350, .b = 1},
        {.esc = true, .enter = true, .x = 400, .y = 550},
        {.esc = true, .x = 400, .y = 550, .b = 1},
    };
    for (const Input& in : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << in.x << "," << in.y);
        World w;
        play(in, {{rests(100), Input{}}}, [&] { w.menu.Creditos(); });
        expect_buffer(w, kBlank);
    }
}

} // namespace
