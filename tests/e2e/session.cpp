/*
 * Runs the real program on an X server of its own, sends it keys and pointer moves, and judges
 * grabs of its window against the pictures a Scene composes. The constructor starts the server and
 * the program, finds the window and stops the library's own pointer moves; the input and checking
 * methods rely on that window. Screen checks go through run, which polls and judges grabs, and
 * mostly through watch, which adds retries of an input and saves pictures on failure. last_ holds
 * the latest grab between judging and reporting. exits_with shares the retry loop but waits for
 * the process instead.
 */
#include "session.h"

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <tuple>

namespace e2e {

int game_depth(int xdepth) { return xdepth == 24 ? 32 : xdepth; }

// Pictures are loaded once per combination of depth, words and regata, then shared by later
// sessions. The reference stays valid for the rest of the process, since entries are not removed.
const Scene& scene_for(int depth, const std::string& words, bool regata)
{
    // Never destroyed: the library's own exit routine may run first.
    static auto* scenes =
        new std::map<std::tuple<int, std::string, bool>, std::unique_ptr<Scene>>;
    auto& s = (*scenes)[{depth, words, regata}];
    if (!s)
        s = std::make_unique<Scene>(depth, words, regata);
    return *s;
}

// Tries the positions one by one from `from` to `to`, both included, in either direction, and
// returns the first match; the direction therefore decides which of several matches wins. From 10
// to 8 it tries 10, 9, 8. `fixed` is the y when along_x is set, else the x.
std::optional<Boat> find_boat(const Session& s, const Picture& p, int player, Frame f,
                              bool along_x, int fixed, int from, int to)
{
    const int step = from <= to ? 1 : -1;
    for (int v = from;; v += step) {
        const Boat b = along_x ? Boat{v, fixed, f} : Boat{fixed, v, f};
        if (s.scene().boat_shown(p, player, b))
            return b;
        // Tested after the attempt, so that `to` itself is tried and from == to gives one attempt.
        if (v == to)
            return std::nullopt;
    }
}

// A constructor cannot return a failure, so problems are added to the test and window_ is left
// empty, which on_menu reports later. The scene is chosen from args here, before the body moves
// args into the options.
Session::Session(int xdepth, std::vector<std::string> args, ScreenSize screen,
                 std::vector<std::string> env)
    : xdepth_(xdepth),
      scene_(scene_for(game_depth(xdepth), "",
                       std::find(args.begin(), args.end(), "--regatta") != args.end())),
      tmp_("barcos-e2e"),
      warps_(tmp_.path()), server_(xdepth, screen.width, screen.height)
{
    if (!server_.ok()) {
        ADD_FAILURE() << "Xvfb did not start at depth " << xdepth;
        return;
    }
    server_.move_pointer(parked.x, parked.y);
    xharness::write_fake_xmessage(tmp_.path());
    xharness::ProgramOptions options;
    options.args = std::move(args);
    options.path_prefix = tmp_.path();
    options.output_dir = tmp_.path();
    // The sanitizers' leak report covers the X and graphics libraries' own
    // allocations at exit; every other check of theirs stays on. The
    // recorder of the pointer's moves is preloaded, so it comes before the
    // sanitizer's runtime.
    options.env = warps_.env();
    options.env.push_back("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
    // LD_PRELOAD and ASAN_OPTIONS are extended, not replaced, so that the values set above stay in
    // force. With "ASAN_OPTIONS=a=1" the entry becomes
    // "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0:a=1". Other variables are added as
    // entries of their own.
    for (const std::string& kv : env) {
        const std::string name = kv.substr(0, kv.find('='));
        const auto same = std::find_if(options.env.begin(), options.env.end(), [&](const auto& e) {
            // The "=" keeps a name from matching a longer one that begins with it.
            return e.starts_with(name + "=");
        });
        if (same != options.env.end() && (name == "LD_PRELOAD" || name == "ASAN_OPTIONS"))
            same->append(1, ':').append(kv, name.size() + 1, std::string::npos);
        else
            options.env.push_back(kv);
    }
    program_.emplace(server_, options);
    window_ = xharness::Window::find(server_, 800, 600, appear);
    if (!window_) {
        ADD_FAILURE() << "no 800 x 600 window appeared; stderr:\n" << program_->stderr_text();
        return;
    }
    // Until its first move of the pointer the library counts the pointer's
    // moves from the middle of the window and sends it back there now and
    // then: no test may move it before. The record shows the call at once,
    // whether or not the pointer moves (it does not when it is outside the
    // window, or already at the destination).
    if (!warps_.first(appear))
        std::cerr << "note: the library made no move of the pointer within " << appear.count()
                  << " ms; the session goes on without it\n";
    // From here on the library's moves are not made, so none can land on a
    // test, however late.
    if (!warps_.hold(appear)) {
        ADD_FAILURE() << "a move of the pointer by the library never finished";
        // Without a window on_menu fails at once, so the test does not go on with a pointer that
        // may still be moved.
        window_.reset();
        return;
    }
    // A move of our own, so that the library sees the pointer where it is
    // parked even if it is there already.
    window_->move_pointer(parked.x - 1, parked.y - 1);
    if (auto r = park(); !r) {
        ADD_FAILURE() << r.message();
        window_.reset();
    }
}

std::string Session::pointer_place() const
{
    const auto at = window_->pointer();
    return at ? "at " + std::to_string(at->x) + "," + std::to_string(at->y)
              : std::string("on no place of the window");
}

testing::AssertionResult Session::point_at(int x, int y)
{
    window_->move_pointer(x, y);
    // pointer() may hold no value, when there is no place in the window to give; that compares
    // unequal to the point and ends in the failure below.
    if (window_->pointer() == xharness::Window::Point{x, y})
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pointer is not where it was put (" << x << ","
                                       << y << "): it is " << pointer_place();
}

// A hold three times as long as tap's. The scenarios use press for the cursor keys and Enter, and
// tap for Escape.
void Session::press(unsigned long keysym) { window_->hold_key(keysym, 120ms); }

void Session::tap(unsigned long keysym) { window_->hold_key(keysym, 40ms); }

// Returns the input as an action for `again`, so that watch and exits_with can repeat it. The
// action holds `this` and must not outlive the session.
std::function<void()> Session::pressing(unsigned long keysym)
{
    return [this, keysym] { press(keysym); };
}

std::function<void()> Session::tapping(unsigned long keysym)
{
    return [this, keysym] { tap(keysym); };
}

std::function<void()> Session::clicking(int x, int y)
{
    return [this, x, y] { window_->click(x, y); };
}

// Needs a running test, whose name goes into the file names. Two failures with the same label in
// one test use the same three names.
std::string Session::save_failure(const std::string& label, const Picture& actual,
                                  const Picture& expected) const
{
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->test_suite_name()) + "." + t->name() + "-" + label;
    // Labels have spaces and names of parameterized tests have slashes; "menu option 2" becomes
    // "menu_option_2", and no slash can make a subfolder.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-'; }, '_');
    const std::string dir = E2E_FAILURE_DIR;
    std::filesystem::create_directories(dir);
    const std::string base = dir + "/" + name;
    xharness::save_png(actual, base + "-actual.png");
    xharness::save_png(expected, base + "-expected.png");
    xharness::save_png(xharness::difference_picture(actual, expected), base + "-diff.png");
    return "\n  " + std::to_string(xharness::count_differences(actual, expected)) +
           " pixels differ; pictures:\n  " + base + "-actual.png\n  " + base +
           "-expected.png\n  " + base + "-diff.png";
}

testing::AssertionResult Session::on_menu()
{
    // Comes first because shows dereferences window_.
    if (!started())
        return testing::AssertionFailure() << "the game's window never appeared";
    return shows(scene_.menu(1), "menu option 1");
}

testing::AssertionResult Session::in_game()
{
    auto r = on_menu();
    if (!r)
        return r;
    // Enter works here because on_menu has just seen the cursor on option 1. It is pressed again
    // if the game does not show in time.
    return shows_game(p1_start, p2_start, "game at start", nullptr, pressing(XK_Return));
}

namespace {

// Calls again (when given), then attempt(time left), until the attempt has
// a result or the timeout has passed; with again, each attempt gets at most
// again_after, and again is called before each.
template <class T>
std::optional<T> retrying(milliseconds timeout, const std::function<void()>& again,
                          const std::function<std::optional<T>(milliseconds)>& attempt)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::optional<T> result;
    // The body runs at least once, so even a timeout of zero gives one input and one attempt.
    do {
        if (again)
            again();
        // Computed after `again`, whose key hold uses up part of the timeout. It can come out
        // negative; run still makes one grab then.
        const auto left =
            std::chrono::duration_cast<milliseconds>(end - std::chrono::steady_clock::now());
        result = attempt(again ? std::min(left, again_after) : left);
    } while (!result && std::chrono::steady_clock::now() < end);
    return result;
}

// Grabs for up to `time`. Returns the first grab judged done, or the second
// of two grabs in a row judged faults; nothing when the time runs out.
std::optional<Verdict> run(const xharness::Window& w, const Judge& judge, milliseconds time,
                           Picture& last)
{
    const auto end = std::chrono::steady_clock::now() + time;
    // One fault alone is forgiven: fault, no verdict, fault goes on polling, while fault, fault
    // ends it. The flag starts afresh in every call, so faults are not added up across retries.
    bool fault_before = false;
    while (true) {
        // Kept for the caller, which saves the final grab when the check fails.
        last = w.grab();
        // An empty grab: the window is gone, which no state allows.
        Verdict v = last.empty() ? fault("the window is gone") : judge(last);
        if (v.kind == Verdict::done || (v.kind == Verdict::fault && fault_before))
            return v;
        fault_before = v.kind == Verdict::fault;
        // Checked after the judging, so at least one grab is judged however short the time.
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(10ms); // a poll: the picture has no event of its own
    }
}

} // namespace

testing::AssertionResult Session::watch(const Judge& judge, const std::string& label,
                                        const std::function<Picture(const Picture&)>& expected,
                                        milliseconds timeout, const std::function<void()>& again)
{
    // A fault is a result as well as done: it stops the retries at once, and `again` is not called
    // any more.
    const auto v = retrying<Verdict>(timeout, again, [&](milliseconds time) {
        return run(*window_, judge, time, last_);
    });
    if (v && v->kind == Verdict::done)
        return testing::AssertionSuccess();
    auto r = testing::AssertionFailure();
    if (v)
        r << v->why << " (two grabs in a row), waiting for " << label;
    else
        r << "the screen never showed " << label << " within " << timeout.count() << " ms";
    // The expected picture is composed only now, from the last grab, since it may depend on what
    // was shown, such as the sea's position.
    return r << save_failure(label, last_, expected(last_));
}

testing::AssertionResult Session::shows(const Picture& expected, const std::string& label,
                                        milliseconds timeout, const std::function<void()>& again)
{
    return watch([&](const Picture& p) { return done_if(p == expected); },
                 label, [&](const Picture&) { return expected; }, timeout, again);
}

testing::AssertionResult Session::stays(const Picture& expected, const std::string& label,
                                        milliseconds time)
{
    // Here running out of time is the success. The judge never says done, so the only verdict that
    // run can return is a repeated fault.
    const auto v = run(
        *window_,
        [&](const Picture& p) {
            return p == expected ? Verdict{} : fault("the screen stopped showing " + label);
        },
        time, last_);
    if (!v)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << v->why << " (two grabs in a row)"
                                       << save_failure(label, last_, expected);
}

// Finds the sea's position from the columns free of boats, since a boat's pixels would spoil the
// match. With boats over columns 100 to 164 and 300 to 364, the free runs are 0 to 99, 165 to 299
// and 365 to 799, and the last is used.
std::optional<int> Session::sea_in(const Picture& shown, const Boat& p1, const Boat& p2) const
{
    // The widest run of columns that neither boat covers.
    std::vector<bool> covered(800, false);
    for (const Boat& b : {p1, p2})
        for (int x = std::max(b.x, 0); x < std::min(b.x + b.frame.l, 800); ++x)
            covered[static_cast<std::size_t>(x)] = true;
    // An empty run, of end minus start -1, so that even a single free column (0) beats it. Of
    // equal runs the first is kept.
    int best0 = 0, best1 = -1;
    for (int x = 0; x < 800;) {
        if (covered[static_cast<std::size_t>(x)]) {
            ++x;
            continue;
        }
        int end = x;
        while (end + 1 < 800 && !covered[static_cast<std::size_t>(end + 1)])
            ++end;
        if (end - x > best1 - best0) {
            best0 = x;
            best1 = end;
        }
        x = end + 1;
    }
    if (best1 < best0)
        return std::nullopt;
    const std::vector<int> found = scene_.sea_positions(shown, best0, best1);
    // No match means that the picture is not this scene; several mean that the columns do not
    // settle the position. Both count as unknown.
    if (found.size() != 1)
        return std::nullopt;
    return found.front();
}

// The sea moves between grabs, so its position is read from each grab and the whole frame is then
// composed for it and compared. sea_y may be null; otherwise it is written only when the frame
// matches.
testing::AssertionResult Session::shows_game(const Boat& p1, const Boat& p2,
                                             const std::string& label, int* sea_y,
                                             const std::function<void()>& again)
{
    // Lives outside the judge so that the expected picture and the message below can use the
    // position found in the last grab.
    std::optional<int> y;
    auto r = watch(
        [&](const Picture& p) {
            y = sea_in(p, p1, p2);
            if (!y || p != scene_.game(*y, p1, p2))
                return Verdict{};
            if (sea_y)
                *sea_y = *y;
            return done_if(true);
        },
        label, [&](const Picture&) { return scene_.game(y.value_or(sea_top_min), p1, p2); },
        appear, again);
    if (!r) {
        if (y)
            r << "\n  in the last grab the sea is at y " << *y;
        else
            r << "\n  in the last grab no sea position in " << sea_top_min << ".." << sea_top_max
              << " matches; expected drawn at " << sea_top_min;
    }
    return r;
}

testing::AssertionResult Session::sea_moves_down(int first, const Boat& p1, const Boat& p2)
{
    return watch(
        [&](const Picture& p) {
            const auto y = sea_in(p, p1, p2);
            if (!y || *y == first)
                return Verdict{};
            // The jump back keeps the picture: count the shift modulo the period.
            const int shift = (*y - first + 585) % 585;
            if (shift >= 300)
                return fault("the sea moved up from y " + std::to_string(first) + " to y " +
                             std::to_string(*y));
            return done_if(true);
        },
        "the sea further down than y " + std::to_string(first),
        [&](const Picture& p) { return scene_.game(sea_in(p, p1, p2).value_or(first), p1, p2); });
}

testing::AssertionResult Session::open_credits()
{
    // Expects the menu with the cursor on option 1, from which one Down leads to option 2.
    if (auto r = shows(scene_.menu(2), "menu option 2", appear, pressing(XK_Down)); !r)
        return r;
    return shows(scene_.credits(), "credits", appear, pressing(XK_Return));
}

// The limits are inclusive: 681 columns by 237 rows.
bool in_credits_list(int x, int y) { return y >= 166 && y <= 402 && x >= 60 && x <= 740; }

Judge credits_with_a_list(const Picture& credits)
{
    // The picture is captured by value, since the judge is used after this function has returned.
    return [credits](const Picture& p) {
        // A picture of another size is refused before it is compared pixel by pixel.
        if (p.width != 800 || p.height != 600)
            return done_if(false);
        const long outside = xharness::count_differences(
            p, credits, [](int x, int y) { return !in_credits_list(x, y); });
        const long inside = xharness::count_differences(p, credits, in_credits_list);
        // Outside the list everything must be equal; inside, more than 1000 pixels must differ, so
        // the bare credits, with none, are not accepted. What the list shows is not checked.
        return done_if(outside == 0 && inside > 1000);
    };
}

testing::AssertionResult Session::open_credits_with_a_list()
{
    if (auto r = shows(scene_.menu(2), "menu option 2", appear, pressing(XK_Down)); !r)
        return r;
    // On failure the bare credits are saved as the expected picture, so the difference picture can
    // also include the list's area.
    return watch(credits_with_a_list(scene_.credits()), "credits with the controls",
                 [&](const Picture&) { return scene_.credits(); }, appear, pressing(XK_Return));
}

testing::AssertionResult Session::exits_with(int code, milliseconds timeout,
                                             const std::function<void()>& again)
{
    // Any end of the program stops the retries, so a wrong code fails at once instead of using up
    // the timeout.
    const auto status = retrying<xharness::ExitStatus>(
        timeout, again, [&](milliseconds time) { return program_->wait(time); });
    if (!status)
        return testing::AssertionFailure() << "the program was still running";
    // An end by a signal is not an exit and fails whatever the code.
    if (status->exited && status->code == code)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the program ended with " << status->describe()
                                       << "; stderr:\n" << program_->stderr_text();
}

} // namespace e2e
