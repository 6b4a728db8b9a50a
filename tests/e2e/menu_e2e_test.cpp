// The root menu and the credits of the real program, worked with real keys
// and a real pointer.
#include "session.h"

#include <X11/keysym.h>

#include <functional>
#include <thread>

namespace e2e {
namespace {

// Start at every depth the server offers.
class StartAtDepth : public testing::TestWithParam<int> {};

TEST_P(StartAtDepth, OpensOnTheRootMenuWithOptionOne)
{
    Session s(GetParam());
    ASSERT_TRUE(s.started());
    // The pointer is parked outside every zone, so nothing but the start
    // can select.
    EXPECT_TRUE(s.shows(s.scene().menu(1), "menu option 1"));
    EXPECT_TRUE(s.stays(s.scene().menu(1), "menu option 1"));
}

INSTANTIATE_TEST_SUITE_P(Depths, StartAtDepth, testing::Values(24, 16, 8),
                         [](const auto& info) { return std::string("x").append(std::to_string(info.param)); });

TEST(RootMenu, KeyboardSelectionStepsAndWraps)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    // Each hold is seen by one pass, which rests 200 ms and then steps once.
    const struct {
        unsigned long key;
        int option;
    } steps[] = {{XK_Down, 2}, {XK_Down, 3}, {XK_Down, 1}, {XK_Up, 3}, {XK_Up, 2}, {XK_Up, 1}};
    for (const auto& step : steps) {
        const std::string label = "menu option " + std::to_string(step.option);
        ASSERT_TRUE(s.shows(s.scene().menu(step.option), label, appear, s.pressing(step.key)));
        ASSERT_TRUE(s.stays(s.scene().menu(step.option), label));
    }
}

TEST(RootMenu, PointerSelectsInsideZonesOnlyWithBoundsIncluded)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    // Corners of the zones select; the points just outside them, the gaps
    // between them included, leave the selection that a zone set before.
    const struct {
        int select_first; // a zone point that sets a known selection
        int x, y;
        int option;       // selected afterwards
    } cases[] = {
        {1, 200, 335, 2}, {1, 603, 384, 2}, {2, 260, 266, 1}, {2, 534, 320, 1},
        {1, 290, 402, 3}, {1, 481, 448, 3},
        // gap between zones 1 and 2, and beside zone 1
        {3, 400, 321, 3}, {3, 400, 334, 3}, {3, 259, 300, 3}, {3, 535, 300, 3},
        {2, 400, 265, 2},
        // beside zone 2, and the gap between zones 2 and 3
        {1, 199, 360, 1}, {1, 604, 360, 1}, {1, 400, 385, 1}, {1, 400, 401, 1},
        // beside and below zone 3
        {1, 289, 420, 1}, {1, 482, 420, 1}, {2, 400, 449, 2},
    };
    const Place inside[] = {{400, 290}, {400, 360}, {385, 425}};
    for (const auto& c : cases) {
        const Place& first = inside[c.select_first - 1];
        ASSERT_TRUE(s.point_at(first.x, first.y));
        ASSERT_TRUE(s.shows(s.scene().menu(c.select_first), "zone selection"))
            << "pointer at " << first.x << "," << first.y;
        ASSERT_TRUE(s.point_at(c.x, c.y));
        const std::string label = "option " + std::to_string(c.option) + " with pointer at " +
                                  std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_TRUE(s.shows(s.scene().menu(c.option), label));
        EXPECT_TRUE(s.stays(s.scene().menu(c.option), label));
    }
}

TEST(RootMenu, ClickInZoneOneStartsTheGame)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    EXPECT_TRUE(s.shows_game(p1_start, p2_start, "game at start", nullptr, s.clicking(400, 290)));
}

TEST(Credits, EnterOpensThemAndOnlyTheBackZoneOrEscapeLeaves)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(s.open_credits());

    // Enter with the pointer outside the back zone, just past each bound.
    for (const Place p : {Place{259, 550}, Place{525, 550}, Place{400, 532}, Place{400, 576}}) {
        ASSERT_TRUE(s.point_at(p.x, p.y));
        // Short, so that if it does leave the menu cannot open them again.
        s.tap(XK_Return);
        EXPECT_TRUE(s.stays(s.scene().credits(), "credits"))
            << "Enter with the pointer at " << p.x << "," << p.y;
    }
    // The click that leaves them; the selection is still option 2.
    EXPECT_TRUE(s.shows(s.scene().menu(2), "menu option 2 after the back zone", appear,
                        s.clicking(262, 535)));

    ASSERT_TRUE(s.park());
    ASSERT_TRUE(s.shows(s.scene().credits(), "credits again", appear, s.pressing(XK_Return)));
    EXPECT_TRUE(s.shows(s.scene().menu(2), "menu option 2 after Escape", appear,
                        s.tapping(XK_Escape)));
    EXPECT_TRUE(s.stays(s.scene().menu(2), "menu option 2 after Escape"));
    EXPECT_TRUE(s.program().running()) << "a short Escape from the credits ended the program";
}

TEST(Credits, EnterInsideTheBackZoneLeaves)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(s.open_credits());
    // The far corner of the back zone, bounds included.
    ASSERT_TRUE(s.point_at(524, 575));
    EXPECT_TRUE(s.shows(s.scene().menu(2), "menu option 2 after Enter in the back zone", appear,
                        s.tapping(XK_Return)));
}

// Every way out of the root menu ends the program with status 0.
enum class Way { enter_on_three, click_in_zone_three, escape };

void PrintTo(Way w, std::ostream* out)
{
    *out << (w == Way::enter_on_three        ? "Enter on option 3"
             : w == Way::click_in_zone_three ? "a click in zone 3"
                                             : "Escape on the menu");
}

class Leaving : public testing::TestWithParam<Way> {};

TEST_P(Leaving, EndsWithStatusZero)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    std::function<void()> way;
    switch (GetParam()) {
    case Way::enter_on_three:
        ASSERT_TRUE(s.shows(s.scene().menu(3), "menu option 3", appear, s.pressing(XK_Up)));
        way = s.pressing(XK_Return);
        break;
    case Way::click_in_zone_three:
        way = s.clicking(290, 448);
        break;
    case Way::escape:
        way = s.pressing(XK_Escape);
        break;
    }
    EXPECT_TRUE(s.exits_with(0, appear, way));
}

INSTANTIATE_TEST_SUITE_P(Ways, Leaving,
                         testing::Values(Way::enter_on_three, Way::click_in_zone_three,
                                         Way::escape),
                         [](const auto& info) {
                             switch (info.param) {
                             case Way::enter_on_three: return "EnterOnOptionThree";
                             case Way::click_in_zone_three: return "ClickInZoneThree";
                             default: return "EscapeOnTheMenu";
                             }
                         });

// The whole road once: menu, sea, menu, leave.
TEST(Smoke, MenuSeaMenuAndLeave)
{
    Session s;
    ASSERT_TRUE(s.on_menu());
    int first = 0;
    ASSERT_TRUE(
        s.shows_game(p1_start, p2_start, "game at start", &first, s.pressing(XK_Return)));
    ASSERT_TRUE(s.sea_moves_down(first, p1_start, p2_start));
    ASSERT_TRUE(s.shows(s.scene().menu(1), "menu option 1 after the game", appear,
                        s.tapping(XK_Escape)));
    ASSERT_TRUE(s.shows(s.scene().menu(2), "menu option 2", appear, s.pressing(XK_Down)));
    ASSERT_TRUE(s.shows(s.scene().menu(3), "menu option 3", appear, s.pressing(XK_Down)));
    EXPECT_TRUE(s.exits_with(0, appear, s.pressing(XK_Return)));
}

} // namespace
} // namespace e2e
