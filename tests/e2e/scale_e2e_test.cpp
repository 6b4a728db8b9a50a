// The scaled window and full screen, on a big X screen: the picture is the
// 800 x 600 one with every pixel an N x N square, the pointer is judged in
// the picture's coordinates, and Alt+Enter and F11 switch while the game
// keeps its state. Expected pictures are the scene's, enlarged here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scene.h"
#include "session.h"
#include "xharness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

using namespace std::chrono_literals;
using e2e::Picture;
using Win = xharness::Window;

namespace {

// The picture enlarged n times, its corner at (x, y) of a black w x h.
Picture placed(const Picture& p, int n, int w, int h, int x = 0, int y = 0)
{
    Picture r(w, h);
    for (int py = 0; py < p.height; ++py)
        for (int px = 0; px < p.width; ++px)
            for (int dy = 0; dy < n; ++dy)
                for (int dx = 0; dx < n; ++dx)
                    r.set(x + px * n + dx, y + py * n + dy, p.at(px, py));
    return r;
}

Picture scaled(const Picture& p, int n) { return placed(p, n, 800 * n, 600 * n); }

// The picture fitted to l x a (each pixel the area-weighted mean of the
// picture's pixels it covers), its corner at (x, y) of a black w x h.
Picture fitted(const Picture& p, int l, int a, int w, int h, int x, int y)
{
    auto share = [](int i, int s, int m, int n) {
        const double lo = double(i) * m / n, hi = double(i + 1) * m / n;
        return std::max(0.0, std::min(hi, s + 1.0) - std::max(lo, double(s))) * n / m;
    };
    Picture r(w, h);
    for (int j = 0; j < a; ++j)
        for (int i = 0; i < l; ++i) {
            double c[3] = {};
            for (int sy = j * 600 / a; sy <= std::min(599, (j + 1) * 600 / a); ++sy)
                for (int sx = i * 800 / l; sx <= std::min(799, (i + 1) * 800 / l); ++sx) {
                    const double wt = share(i, sx, 800, l) * share(j, sy, 600, a);
                    const std::uint32_t v = p.at(sx, sy);
                    c[0] += wt * (v >> 16 & 255);
                    c[1] += wt * (v >> 8 & 255);
                    c[2] += wt * (v & 255);
                }
            r.set(x + i, y + j,
                  std::uint32_t(std::lround(c[0])) << 16 | std::uint32_t(std::lround(c[1])) << 8 |
                      std::uint32_t(std::lround(c[2])));
        }
    return r;
}

// Within two steps of a channel everywhere: the copy rounds twice.
bool near(const Picture& got, const Picture& want)
{
    if (got.width != want.width || got.height != want.height)
        return false;
    for (std::size_t i = 0; i < got.rgb.size(); ++i)
        if (std::abs(int(got.rgb[i]) - int(want.rgb[i])) > 2)
            return false;
    return true;
}

// Full screen on the 3840 x 2160 screen: 3x, centred.
Picture full(const Picture& p) { return placed(p, 3, 3840, 2160, 720, 180); }

// One run of the game on a big screen, with or without a window manager.
// Before the game starts the pointer is put where the window will be, so
// that the library's one move of it (to the middle of its screen) happens,
// and the fixture waits for that move before any test moves it.
class BigScreen {
public:
    BigScreen(int w, int h, std::vector<std::string> args, bool window_manager = false)
        : server_(24, w, h), scene_(e2e::scene_for(e2e::game_depth(24)))
    {
        if (!server_.ok())
            return;
        if (window_manager)
            start_window_manager();
        server_.move_pointer(start.x, start.y);
        xharness::ProgramOptions o;
        o.args = std::move(args);
        o.output_dir = out_.path();
        program_.emplace(server_, o);
    }

    // Grabs the window of w x h until it shows expected (or, with
    // nearly, something near it).
    testing::AssertionResult shows(int w, int h, const Picture& expected,
                                   const std::string& label, bool nearly = false,
                                   std::chrono::milliseconds timeout = e2e::appear)
    {
        window_ = Win::find(server_, w, h, e2e::appear);
        if (!window_)
            return testing::AssertionFailure() << "no " << w << " x " << h << " window ("
                                               << label << "); stderr: "
                                               << program_->stderr_text();
        Picture last;
        if (window_->wait_for(
                [&](const Picture& p) { return nearly ? near(p, expected) : p == expected; },
                timeout, &last))
            return testing::AssertionSuccess();
        std::filesystem::create_directories(E2E_FAILURE_DIR);
        const std::string file = std::string(E2E_FAILURE_DIR) + "/scale-" + label + ".png";
        xharness::save_png(xharness::difference_picture(last, expected), file);
        return testing::AssertionFailure()
               << label << ": " << xharness::count_differences(last, expected)
               << " pixels differ; see " << file << "; stderr: " << program_->stderr_text();
    }

    // The library's move of the pointer, seen; then the pointer at (x, y).
    testing::AssertionResult moved_then_park(Win::Point expected, Win::Point park)
    {
        if (!window_->wait_pointer_moved(start, e2e::appear))
            return testing::AssertionFailure() << "the library never moved the pointer";
        const auto at = window_->pointer();
        if (!at || !(*at == expected))
            return testing::AssertionFailure()
                   << "the library moved the pointer to " << (at ? at->x : -1) << ","
                   << (at ? at->y : -1) << ", not " << expected.x << "," << expected.y;
        window_->move_pointer(park.x, park.y);
        return testing::AssertionSuccess();
    }

    Win& window() { return *window_; }
    xharness::Program& program() { return *program_; }
    const std::string& display() const { return server_.display(); }
    const e2e::Scene& scene() const { return scene_; }

    static constexpr Win::Point start{700, 500};

private:
    void start_window_manager()
    {
        xharness::ProgramOptions o;
        o.executable = "/usr/bin/openbox";
        o.env = {"HOME=" + home_.path(), "XDG_CONFIG_HOME=" + home_.path()};
        o.output_dir = home_.path();
        wm_.emplace(server_, o);
        // Ready once it names itself on the root window.
        Display* d = server_.connection();
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        for (int i = 0; i < 500; ++i) {
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char* data = nullptr;
            const bool there = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False,
                                                  XA_WINDOW, &type, &format, &n, &after,
                                                  &data) == Success &&
                               n == 1;
            if (data)
                XFree(data);
            if (there)
                return wait_for_frames(d);
            std::this_thread::sleep_for(20ms); // a poll of the window's properties
        }
        ADD_FAILURE() << "openbox did not start";
    }

    // Openbox names itself before it answers: ready once it tells the
    // frame of a window (the game asks so, and waits only briefly).
    void wait_for_frames(Display* d)
    {
        // A request that comes too early is dropped: asked every 200 ms.
        const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        XEvent e = {};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
        e.xclient.format = 32;
        const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
        bool told = false;
        for (int i = 0; i < 500 && !told; ++i) {
            if (i % 10 == 0) {
                XSendEvent(d, DefaultRootWindow(d), False,
                           SubstructureRedirectMask | SubstructureNotifyMask, &e);
                XFlush(d);
            }
            Atom type;
            int format;
            unsigned long n = 0, after;
            unsigned char* data = nullptr;
            told = XGetWindowProperty(d, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &n,
                                      &after, &data) == Success && n == 4;
            if (data)
                XFree(data);
            if (!told)
                std::this_thread::sleep_for(20ms); // a poll of the window's properties
        }
        XDestroyWindow(d, w);
        XFlush(d);
        if (!told)
            ADD_FAILURE() << "openbox never told a window's frame";
    }

    xharness::TempDir out_{"scale-e2e"};
    xharness::TempDir home_{"scale-e2e-home"};
    xharness::Xvfb server_;
    const e2e::Scene& scene_;
    std::optional<xharness::Program> wm_;
    std::optional<xharness::Program> program_;
    std::optional<Win> window_;
};

struct WindowCase {
    const char* name;
    int w, h;
    std::vector<std::string> args;
    int scale;
};

// Failures name the case, not its bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ScaledWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(ScaledWindow, ShowsTheMenuWithEveryPixelASquare)
{
    const WindowCase& c = GetParam();
    BigScreen s(c.w, c.h, c.args);
    const int n = c.scale;
    ASSERT_TRUE(s.shows(800 * n, 600 * n, scaled(s.scene().menu(1), n), c.name));
    // Today the pointer lands on (400, 300) of the picture; so it does now.
    EXPECT_TRUE(s.moved_then_park({400 * n, 300 * n}, {800 * n - 1, 600 * n - 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledWindow,
    testing::Values(WindowCase{"three", 3840, 2160, {"--scale", "3"}, 3},
                    WindowCase{"auto_on_4k", 3840, 2160, {"--scale", "auto"}, 3},
                    WindowCase{"two_from_the_file", 3840, 2160, {"--scale=2"}, 2}),
    [](const auto& i) { return std::string(i.param.name); });

// The zones are judged in the picture: a zone's first column, scaled, is
// inside it and the column before is not; a click there chooses.
TEST(ScaledPointer, ZonesAndClicksAtTheirScaledPlaces)
{
    BigScreen s(3840, 2160, {"--scale", "3"});
    const e2e::Scene& sc = s.scene();
    ASSERT_TRUE(s.shows(2400, 1800, scaled(sc.menu(1), 3), "start"));
    ASSERT_TRUE(s.moved_then_park({1200, 900}, {2399, 1799}));
    // Option 2's zone begins at picture column 200: window columns 600 to 602.
    s.window().move_pointer(599, 1080);
    ASSERT_TRUE(s.shows(2400, 1800, scaled(sc.menu(1), 3), "left_of_zone_two"));
    s.window().move_pointer(600, 1080);
    ASSERT_TRUE(s.shows(2400, 1800, scaled(sc.menu(2), 3), "in_zone_two"));
    s.window().click(1000, 1100);
    ASSERT_TRUE(s.shows(2400, 1800, scaled(sc.credits(), 3), "credits"));
    // The back zone: picture (260..524, 533..575).
    s.window().click(3 * 300 + 1, 3 * 550 + 2);
    EXPECT_TRUE(s.shows(2400, 1800, scaled(sc.menu(2), 3), "back"));
}

// Fitted: in a window on 1920 x 1080 (auto, whose 1x would leave 480 rows
// unused, and fit) and 1366 x 768 (fit), and full screen on both; the
// picture at its size and place, and a click on the credits' zone, at its
// fitted place, chooses it.
struct FitCase {
    const char* name;
    int w, h;
    std::vector<std::string> args;
    int win_w, win_h, l, a, x, y;
};

// Failures name the case, not its bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fitted : public testing::TestWithParam<FitCase> {};

TEST_P(Fitted, ThePictureAndAClickAtTheirFittedPlaces)
{
    const FitCase& c = GetParam();
    BigScreen s(c.w, c.h, c.args);
    const e2e::Scene& sc = s.scene();
    ASSERT_TRUE(s.shows(c.win_w, c.win_h, fitted(sc.menu(1), c.l, c.a, c.win_w, c.win_h, c.x, c.y),
                        std::string(c.name) + "_menu", true));
    // The library's move of the pointer; then on option 2's middle the
    // pointer chooses it, and a click held longer than the slowest pass
    // (fitting in the sanitized build) enters it.
    ASSERT_TRUE(s.window().wait_pointer_moved(BigScreen::start, e2e::appear));
    const int zx = c.x + 400 * c.l / 800, zy = c.y + 360 * c.a / 600;
    // Moved again while it does not show: on a busy machine a late move of
    // the library's may still take the pointer away.
    const Picture two = fitted(sc.menu(2), c.l, c.a, c.win_w, c.win_h, c.x, c.y);
    bool chosen = false;
    for (int i = 0; i < 5 && !chosen; ++i) {
        s.window().move_pointer(zx, zy);
        chosen = s.shows(c.win_w, c.win_h, two, std::string(c.name) + "_option_two", true, 3000ms);
    }
    ASSERT_TRUE(chosen) << "option 2 never chosen by the pointer on its middle";
    s.window().click(zx, zy, 1, 1000ms);
    EXPECT_TRUE(s.shows(c.win_w, c.win_h, fitted(sc.credits(), c.l, c.a, c.win_w, c.win_h, c.x, c.y),
                        std::string(c.name) + "_credits", true));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Fitted,
    testing::Values(FitCase{"auto_1080p", 1920, 1080, {"--scale", "auto"}, 1440, 1080, 1440, 1080, 0, 0},
                    FitCase{"fit_768p", 1366, 768, {"--scale", "fit"}, 1024, 768, 1024, 768, 0, 0},
                    FitCase{"full_1080p", 1920, 1080, {"--fullscreen"}, 1920, 1080, 1440, 1080, 240, 0},
                    FitCase{"full_fit_768p", 1366, 768, {"--fullscreen", "--scale", "fit"}, 1366, 768,
                            1024, 768, 171, 0}),
    [](const auto& i) { return std::string(i.param.name); });

class FullScreen : public testing::TestWithParam<bool> {};

TEST_P(FullScreen, CoversTheScreenWithThePictureCentredAtThreeTimes)
{
    BigScreen s(3840, 2160, {"--fullscreen"}, GetParam());
    EXPECT_TRUE(s.shows(3840, 2160, full(s.scene().menu(1)), GetParam() ? "full_wm" : "full"));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, FullScreen, testing::Values(false, true),
                         [](const auto& i) { return i.param ? "openbox" : "none"; });

// What a task bar sees of the game's windows: each window of the server
// with a class, its name, its size and whether it is in the full-screen state.
struct Seen {
    std::string name, cls;
    int w = 0, h = 0;
    bool full = false, viewable = false;
    long frame[4] = {};  // the manager's frame: left, right, top, bottom
};

// The largest 4:3 inside of a window whose frame is f on a w x h work area.
Win::Point fit_inside(int w, int h, const long* f)
{
    const int a = std::min(h - int(f[2] + f[3]), (w - int(f[0] + f[1])) * 3 / 4) / 3 * 3;
    return {a / 3 * 4, a};
}

void seen_below(Display* d, ::Window w, std::vector<Seen>& out)
{
    XClassHint hint{};
    if (XGetClassHint(d, w, &hint)) {
        Seen s;
        s.cls = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            s.name = name;
            XFree(name);
        }
        XWindowAttributes a;
        if (XGetWindowAttributes(d, w, &a)) {
            s.w = a.width;
            s.h = a.height;
            s.viewable = a.map_state == IsViewable;
        }
        Atom type;
        int format;
        unsigned long n = 0, after;
        unsigned char* data = nullptr;
        const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
        const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) ==
                Success && data) {
            for (unsigned long i = 0; i < n; ++i)
                s.full = s.full || reinterpret_cast<Atom*>(data)[i] == full;
            XFree(data);
        }
        data = nullptr;
        const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
        if (XGetWindowProperty(d, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &n, &after,
                               &data) == Success && data) {
            for (unsigned long i = 0; i < n && i < 4; ++i)
                s.frame[i] = reinterpret_cast<long*>(data)[i];
            XFree(data);
        }
        out.push_back(s);
    }
    ::Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            seen_below(d, children[i], out);
        if (children)
            XFree(children);
    }
}

// With a window manager, --fullscreen is the game's own window, named and
// of its class, at the screen's size, in the full-screen state; without
// one, the library's full screen as before. Both show the fitted picture.
TEST_P(FullScreen, TheGamesOwnWindowAskedFullScreenOfTheManager)
{
    const bool wm = GetParam();
    BigScreen s(1920, 1080, {"--fullscreen", "--modern", "--language", "pt"}, wm);
    ASSERT_TRUE(s.shows(1920, 1080, fitted(s.scene().menu(1), 1440, 1080, 1920, 1080, 240, 0),
                        wm ? "ewmh_openbox" : "ewmh_none", true));
    std::vector<Seen> windows;
    Display* d = XOpenDisplay(s.display().c_str());
    ASSERT_NE(d, nullptr);
    seen_below(d, DefaultRootWindow(d), windows);
    XCloseDisplay(d);
    const auto game = std::find_if(windows.begin(), windows.end(),
                                   [](const Seen& w) { return w.cls == "Barcos"; });
    std::string all;
    for (const Seen& w : windows)
        all += "\n  " + w.name + " (" + w.cls + ") " + std::to_string(w.w) + " x " +
               std::to_string(w.h) + (w.viewable ? " viewable" : "") + (w.full ? " full" : "");
    SCOPED_TRACE("windows:" + all + "\nstderr: " + s.program().stderr_text());
    ASSERT_NE(game, windows.end()) << "no window of class Barcos";
    EXPECT_EQ(game->name, "barcos");
    if (wm) {
        EXPECT_TRUE(game->viewable);
        EXPECT_TRUE(game->full) << "not in the _NET_WM_STATE_FULLSCREEN state";
        EXPECT_EQ(game->w, 1920);
        EXPECT_EQ(game->h, 1080);
    } else {
        EXPECT_FALSE(game->full);
    }

    // F11 to the window (fitted to the desktop's 1920 x 1080 less the
    // manager's frame: 1440 x 1080 with none) and Alt+Enter back, both ways.
    auto barcos_window = [&](bool full) {
        for (int i = 0; i < 100; ++i) {
            std::vector<Seen> now;
            Display* c = XOpenDisplay(s.display().c_str());
            seen_below(c, DefaultRootWindow(c), now);
            XCloseDisplay(c);
            for (const Seen& w : now) {
                const Win::Point want = full ? Win::Point{1920, 1080} : fit_inside(1920, 1080, w.frame);
                if (w.cls == "Barcos" && w.viewable && w.w == want.x && w.h == want.y &&
                    (!wm || w.full == full))
                    return true;
            }
            std::this_thread::sleep_for(100ms); // a poll of the windows
        }
        return false;
    };
    // A press is one switch however long it is held; held long enough that a
    // game slowed down by a busy machine still sees it, and pressed again
    // only if no window came.
    bool fitted_window = false;
    for (int press = 0; press < 3 && !fitted_window; ++press) {
        s.window().focus(5, 5);
        s.window().hold_key(XK_F11, 400ms);
        fitted_window = barcos_window(false);
    }
    ASSERT_TRUE(fitted_window) << "F11 did not give the fitted window";
    // The new window: the pointer over its middle gives it the keys.
    Display* c = XOpenDisplay(s.display().c_str());
    XWarpPointer(c, None, DefaultRootWindow(c), 0, 0, 0, 0, 700, 540);
    XCloseDisplay(c);
    // The library's input thread sees the pointer come in at its own time:
    // no event of it reaches the test.
    std::this_thread::sleep_for(300ms);
    s.window().hold_keys({XK_Alt_L, XK_Return}, 400ms);
    if (wm)
        EXPECT_TRUE(barcos_window(true)) << "Alt+Enter did not go back to full screen";
    else  // the library's own full-screen window, of no class
        EXPECT_TRUE(s.shows(1920, 1080, fitted(s.scene().menu(1), 1440, 1080, 1920, 1080, 240, 0),
                            "ewmh_none_back", true));
}

// Fitted in a window under a manager: the window with its frame is the
// largest 4:3 that fits the work area (openbox has no panel: the screen).
// Without one the window is the whole 1440 x 1080 (the Fitted cases, which
// also judge the picture).
TEST(FittedUnderAManager, TheWindowAndItsFrameFillTheWorkArea)
{
    BigScreen s(1920, 1080, {"--scale", "fit"}, true);
    std::optional<Seen> game;
    for (int i = 0; i < 100 && !game; ++i) {
        std::vector<Seen> now;
        Display* c = XOpenDisplay(s.display().c_str());
        ASSERT_NE(c, nullptr);
        seen_below(c, DefaultRootWindow(c), now);
        XCloseDisplay(c);
        for (const Seen& w : now)
            if (w.name == "barcos" && w.viewable && w.frame[2] > 0)
                game = w;
        if (!game)
            std::this_thread::sleep_for(100ms); // a poll of the windows
    }
    ASSERT_TRUE(game) << "no framed window named barcos; stderr: " << s.program().stderr_text();
    const Win::Point want = fit_inside(1920, 1080, game->frame);
    EXPECT_EQ(game->w, want.x);
    EXPECT_EQ(game->h, want.y);
}

// Alt+Enter to full screen and F11 back, with the menu's option kept. At
// --scale 2 the full screen shows the picture at 2x, centred; the pointer
// rests on the window's corner, outside every zone in both. The close
// button still leaves after the switches.
TEST(Switch, AltEnterAndF11KeepTheMenusState)
{
    BigScreen s(3840, 2160, {"--scale", "2", "--close-button"});
    const e2e::Scene& sc = s.scene();
    auto full2 = [](const Picture& p) { return placed(p, 2, 3840, 2160, 1120, 480); };
    ASSERT_TRUE(s.shows(1600, 1200, scaled(sc.menu(1), 2), "start"));
    ASSERT_TRUE(s.moved_then_park({800, 600}, {0, 0}));
    s.window().hold_key(XK_Down);
    ASSERT_TRUE(s.shows(1600, 1200, scaled(sc.menu(2), 2), "option_two"));
    s.window().hold_keys({XK_Alt_L, XK_Return});
    ASSERT_TRUE(s.shows(3840, 2160, full2(sc.menu(2)), "to_full"));
    s.window().hold_key(XK_Down);
    ASSERT_TRUE(s.shows(3840, 2160, full2(sc.menu(3)), "option_three"));
    s.window().hold_key(XK_F11);
    EXPECT_TRUE(s.shows(1600, 1200, scaled(sc.menu(3), 2), "back_to_window"));
    ASSERT_TRUE(s.program().running()) << "Alt+Enter chose SAIR";
    s.window().send_delete_window();
    const auto status = s.program().wait(e2e::appear);
    ASSERT_TRUE(status) << "the close button did nothing after the switches";
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

// A window larger than the desktop is told once; a replay of a session
// recorded so opens none larger than the desktop: its scale is lowered, and
// that is told too. A replay also takes --fps, here to keep it on screen.
TEST(Desktop, AWindowTooLargeIsToldAndAReplayLowersItsScale)
{
    xharness::TempDir dir("scale-e2e-rec");
    const std::string rec = dir.path() + "/big.rec";
    xharness::Xvfb server(24, 1024, 768);
    ASSERT_TRUE(server.ok());
    {
        xharness::ProgramOptions o;
        o.args = {"--record", rec, "--scale", "2", "--fps", "60", "--no-config"};
        xharness::Program game(server, o);
        auto window = Win::find(server, 1600, 1200, e2e::appear);
        ASSERT_TRUE(window) << game.stderr_text();
        window->focus();
        const auto status = xharness::press_until_exit(*window, game, XK_Escape);
        ASSERT_TRUE(status) << "still running after Escape";
        const std::string err = game.stderr_text();
        EXPECT_NE(err.find("barcos: the window (1600 x 1200 at scale 2) is larger than the "
                           "desktop's work area (1024 x 768)"),
                  std::string::npos)
            << err;
    }
    xharness::ProgramOptions o;
    o.args = {"--replay", rec, "--fps", "5"};
    xharness::Program replay(server, o);
    auto window = Win::find(server, 800, 600, e2e::appear);
    EXPECT_TRUE(window) << replay.stderr_text();
    for (int i = 0; i < 100 && replay.stderr_text().empty(); ++i)
        std::this_thread::sleep_for(20ms); // a poll of the program's output
    EXPECT_EQ(replay.stderr_text(), "barcos: scale 2 would make a window larger than the desktop "
                                    "(1024 x 768): scale 1 instead\n");
    replay.kill();
}

} // namespace
