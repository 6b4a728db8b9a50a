// Starting the menu and tearing it down.
#include <gtest/gtest.h>

#include <algorithm>

#include "menu_driver.h"

namespace {

// The pointer is shown on the screen before the root menu's first pass.
TEST(MenuLifecycle, IniciarShowsThePointerThenRunsTheRootMenu)
{
    World w;
    show_mouse_calls.clear();
    play({}, {{shows(root(1)), kEsc}}, [&] { w.menu.Iniciar(); });
    ASSERT_EQ(show_mouse_calls.size(), 1u);
    EXPECT_EQ(show_mouse_calls[0].bmp, screen);
    EXPECT_EQ(show_mouse_calls[0].events_before, 0u);
}

// The menu releases its three images, and not the back buffer it was lent.
TEST(MenuLifecycle, DestructorReleasesItsImagesOnly)
{
    BITMAP* buffer = create_bitmap(800, 600);
    BITMAP* fundoraiz = make_root();
    BITMAP* fundocreditos = make_credits();
    BITMAP* cursor = make_cursor_sheet();
    std::vector<BITMAP*> released;
    {
        Menu menu;
        menu.setbuffer(buffer);
        menu.setfundoraiz(fundoraiz);
        menu.setfundocreditos(fundocreditos);
        menu.setcursor(cursor);
        destroyed_log = &released;
    }
    destroyed_log = nullptr;

    std::vector<BITMAP*> expected{fundoraiz, fundocreditos, cursor};
    std::ranges::sort(released);
    std::ranges::sort(expected);
    EXPECT_EQ(released, expected);
    destroy_bitmap(buffer);
}

} // namespace
