#include "scenarios.h"

#include <X11/keysym.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

namespace e2e {
namespace {

void hold(Session& s, unsigned long keysym, milliseconds time)
{
    s.window().hold_key(keysym, time);
}

// A scenario's own time between two inputs: what it scripts, not a wait for
// the game.
void pause(milliseconds time) { std::this_thread::sleep_for(time); }

// Escape from the root menu, given again until the program is gone.
void leave(Session& s) { EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape))); }

// Back from the game or the credits with a short Escape, to the menu on `option`.
void back_to_menu(Session& s, int option)
{
    ASSERT_TRUE(s.shows(s.scene().menu(option), "back on the menu", appear, s.tapping(XK_Escape)));
}

// Enter on the menu's option 1 once more: the game goes on from where it was.
void game_again(Session& s)
{
    const Picture menu = s.scene().menu(1);
    ASSERT_TRUE(s.watch([&](const Picture& p) { return done_if(p != menu); }, "the game again",
                        [&](const Picture&) { return menu; }, appear, s.pressing(XK_Return)));
}

void menu_by_keys(Session& s)
{
    ASSERT_TRUE(s.on_menu());
    for (const auto& [key, option] : std::initializer_list<std::pair<unsigned long, int>>{
             {XK_Down, 2}, {XK_Down, 3}, {XK_Down, 1}, {XK_Up, 3}, {XK_Up, 2}})
        ASSERT_TRUE(s.shows(s.scene().menu(option), "the cursor on " + std::to_string(option),
                            appear, s.pressing(key)));
    ASSERT_TRUE(s.shows(s.scene().credits(), "credits", appear, s.pressing(XK_Return)));
    pause(500ms);
    back_to_menu(s, 2);
    ASSERT_TRUE(s.shows(s.scene().menu(3), "the cursor on 3", appear, s.pressing(XK_Down)));
    EXPECT_TRUE(s.exits_with(0, appear, s.pressing(XK_Return)));
}

void menu_by_pointer(Session& s)
{
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(s.point_at(300, 350));
    ASSERT_TRUE(s.shows(s.scene().menu(2), "option 2 under the pointer"));
    ASSERT_TRUE(s.shows(s.scene().credits(), "credits", appear, s.clicking(300, 350)));
    ASSERT_TRUE(s.point_at(300, 550));
    pause(300ms);
    ASSERT_TRUE(s.shows(s.scene().menu(2), "back on the menu", appear, s.clicking(300, 550)));
    ASSERT_TRUE(s.point_at(400, 290));
    ASSERT_TRUE(s.shows(s.scene().menu(1), "option 1 under the pointer"));
    ASSERT_TRUE(s.point_at(400, 420));
    ASSERT_TRUE(s.shows(s.scene().menu(3), "option 3 under the pointer"));
    EXPECT_TRUE(s.exits_with(0, appear, s.clicking(400, 420)));
}

// At 200 passes a second a boat steps 200 pixels a second.
void steering_and_blocking(Session& s)
{
    ASSERT_TRUE(s.in_game());
    hold(s, XK_Right, 500ms); // player 1 turns and runs into player 2: blocked on its right
    hold(s, XK_a, 300ms);     // player 2 blocked on its left by player 1
    hold(s, XK_w, 900ms);     // player 2 up, clear of player 1
    hold(s, XK_a, 1000ms);    // lying, left over player 1
    hold(s, XK_s, 600ms);     // upright, down onto it: blocked below, player 1 above
    hold(s, XK_Up, 300ms);    // player 1 barred
    hold(s, XK_Down, 400ms);  // and away downwards
    hold(s, XK_s, 1500ms);    // player 2 after it, down to the bottom edge
    s.window().hold_keys({XK_Up, XK_d}, 600ms); // both at once, both barred
    hold(s, XK_Right, 800ms); // player 1 lying again, off to the right
    back_to_menu(s, 1);
    // A second game goes on from where the first stopped.
    game_again(s);
    hold(s, XK_Left, 3000ms); // player 1 to the left edge
    hold(s, XK_Up, 2500ms);   // and the top one
    hold(s, XK_d, 2000ms);    // player 2 to the right edge
    hold(s, XK_s, 1500ms);    // and the bottom one
    back_to_menu(s, 1);
    leave(s);
}

void sea_wrap(Session& s)
{
    ASSERT_TRUE(s.in_game());
    // The sea goes down 7 pixels in 15 passes and jumps back after 585: a
    // little over 6 s at 200 passes a second.
    pause(7500ms);
    back_to_menu(s, 1);
    leave(s);
}

void close_button(Session& s)
{
    ASSERT_TRUE(s.in_game());
    hold(s, XK_Right, 400ms); // a turn, and player 1 against player 2
    s.window().send_delete_window();
    EXPECT_TRUE(s.exits_with(0));
}

// A long Escape leaves the game only: the wait for it to be let go is recorded.
void long_escape_once(Session& s)
{
    ASSERT_TRUE(s.in_game());
    hold(s, XK_s, 300ms);
    hold(s, XK_Escape, 700ms);
    ASSERT_TRUE(s.shows(s.scene().menu(1), "the menu after a long Escape"));
    game_again(s);
    hold(s, XK_w, 300ms);
    back_to_menu(s, 1);
    leave(s);
}

} // namespace

const std::vector<Scenario>& scenarios()
{
    static const std::vector<Scenario> all = {
        {"menu_by_keys", {}, menu_by_keys},
        {"menu_by_pointer", {}, menu_by_pointer},
        {"steering_and_blocking", {}, steering_and_blocking},
        {"sea_wrap", {}, sea_wrap},
        {"close_button", {"--close-button"}, close_button},
        {"long_escape_once", {"--escape-once"}, long_escape_once},
    };
    return all;
}

std::vector<std::string> recording_args(const Scenario& sc, const std::string& path)
{
    std::vector<std::string> a = {"--record", path, "--force", "--fps", "200", "--no-config"};
    a.insert(a.end(), sc.args.begin(), sc.args.end());
    return a;
}

Verified verify(const std::string& path)
{
    Verified v;
    const std::string command = "cd '" + xharness::run_directory() + "' && env -u DISPLAY '" +
                                xharness::default_program() + "' --verify '" + path + "' 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p)
        return v;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p))
        v.output += buf;
    const int status = pclose(p);
    v.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return v;
}

} // namespace e2e
