// The screens' words in the real program: the English pictures with their
// zones where the Portuguese ones have them, and the credits' list of
// controls written from the settings.
#include "session.h"

#include <X11/keysym.h>

#include <fstream>
#include <string>

namespace e2e {
namespace {

TEST(English, RootMenuZonesKeysAndTheCredits)
{
    Session s(24, {"--language", "en"});
    ASSERT_TRUE(s.started());
    const Scene& en = scene_for(game_depth(24), "en/");
    ASSERT_TRUE(s.shows(en.menu(1), "en menu option 1"));
    ASSERT_TRUE(s.shows(en.menu(2), "en menu option 2", appear, s.pressing(XK_Down)));
    // Zone 3's first corner, then back to zone 2's, by the pointer.
    ASSERT_TRUE(s.point_at(290, 402));
    ASSERT_TRUE(s.shows(en.menu(3), "en menu option 3 by the pointer"));
    ASSERT_TRUE(s.point_at(200, 335));
    ASSERT_TRUE(s.shows(en.menu(2), "en menu option 2 by the pointer"));
    EXPECT_TRUE(s.watch(credits_with_a_list(en.credits()), "en credits with the controls",
                        [&](const Picture&) { return en.credits(); }, appear,
                        s.clicking(200, 335)));
}

// --modern's language is the locale's: English unless it is Portuguese.
TEST(English, ModernFollowsTheLocale)
{
    const struct {
        const char* env;
        const char* words;
    } cases[] = {{"LANG=C.UTF-8", "en/"}, {"LANG=de_DE.UTF-8", "en/"}, {"LANG=pt_PT.UTF-8", ""},
                 {"LC_MESSAGES=pt_BR", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        Session s(24, {"--modern"}, {}, {c.env});
        ASSERT_TRUE(s.started());
        EXPECT_TRUE(s.shows(scene_for(game_depth(24), c.words).menu(1), std::string("menu, ") + c.env));
    }
}

// Two runs, player 1's up key bound to I and to K: the two credits differ in
// a small box where that key's name is, and nowhere else.
TEST(BoundKeys, TheCreditsShowTheKeyAsBound)
{
    xharness::TempDir dir("words-e2e");
    Picture shown[2];
    const char* keys[2] = {"I", "K"};
    for (int i = 0; i < 2; ++i) {
        const std::string file = dir.path() + "/keys" + std::to_string(i) + ".cfg";
        std::ofstream(file) << "[player1]\nup = " << keys[i] << "\n";
        Session s(24, {"--config", file});
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.shows(s.scene().menu(1), "menu option 1"));
        ASSERT_TRUE(s.shows(s.scene().menu(2), "menu option 2", appear, s.pressing(XK_Down)));
        ASSERT_TRUE(s.watch(credits_with_a_list(s.scene().credits()), std::string("credits, up = ") + keys[i],
                            [&](const Picture&) { return s.scene().credits(); }, appear,
                            s.pressing(XK_Return)));
        shown[i] = s.last();
    }
    int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (shown[0].at(x, y) != shown[1].at(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "the two bindings show the same credits";
    EXPECT_LT(x1 - x0, 40) << "more than one key's name changed";
    EXPECT_LT(y1 - y0, 24);
    EXPECT_TRUE(in_credits_list(x0, y0) && in_credits_list(x1, y1))
        << "the change is outside the list of controls";
}

} // namespace
} // namespace e2e
