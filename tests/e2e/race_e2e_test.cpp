// The race on the real program: against the computer at 1x to its result
// screen, its line on stdout, its records and its recording verified; at 2x
// the heads-up shows scaled, and Escape mid-race goes back to the menu with
// no result.
#include "session.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace e2e {
namespace {

// The result screen's panel and its border (loop/regata.cpp).
constexpr std::uint32_t panel = 0x0a1632;
constexpr std::uint32_t border = 0xaac4e4;

std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program's first line starting "regatta: " (or another start), within the timeout.
std::string result_line(xharness::Program& p, milliseconds timeout, const std::string& start = "regatta: ")
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        std::istringstream out(p.stdout_text());
        for (std::string l; std::getline(out, l);)
            if (l.starts_with(start))
                return l;
        std::this_thread::sleep_for(100ms); // a poll of the program's output
    } while (std::chrono::steady_clock::now() < end);
    return {};
}

TEST(Race, AgainstTheComputerToItsResultRecordedAndVerified)
{
    xharness::TempDir tmp("barcos-race");
    const std::string rec = tmp.path() + "/race.rec";
    Session s(24,
              {"--regatta", "--course", "3", "--computer", "1:3", "--fps", "1000", "--record", rec},
              {}, {"XDG_STATE_HOME=" + tmp.path()});
    ASSERT_TRUE(s.on_menu());
    s.press(XK_Return);
    const std::string line = result_line(s.program(), 100s);
    ASSERT_TRUE(line.starts_with("regatta: course 3, player 1 ")) << line;
    // Level 3 against a person who holds no key.
    EXPECT_NE(line.find("player 1 wins"), std::string::npos) << line;
    EXPECT_TRUE(s.watch(
        [&](const Picture& p) {
            return done_if(p.at(400, 125) == panel && p.at(132, 300) == border &&
                           p.at(667, 300) == border);
        },
        "the result screen", [&](const Picture& p) { return p; }));
    // Escape back to the menu, and again to leave.
    EXPECT_TRUE(s.shows(s.scene().menu(1), "the menu after the result", appear,
                        s.tapping(XK_Escape)));
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));

    const std::string records = slurp(tmp.path() + "/barcos/records");
    EXPECT_TRUE(records.starts_with("barcos records 3\n")) << records;
    // The person is player 2 here: the computer at player 1 beat them at level 3.
    EXPECT_NE(records.find("level 3 won 0 lost 1 drawn 0\n"), std::string::npos) << records;
    // The course's best is the person's gates, never the computer's.
    int computer = -1, person = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "regatta: course 3, player 1 %d gates, player 2 %d gates", &computer, &person),
              2)
        << line;
    EXPECT_NE(records.find("best 3 3 " + std::to_string(person) + "\n"), std::string::npos) << records;

    // The recording reruns to the same race on the step, with no window,
    // and each pass stepped again from its saved state agrees.
    const auto verify = [&](const std::string& extra, std::string& out) {
        std::FILE* v = popen(("env -u DISPLAY '" + xharness::default_program() + "' --verify '" +
                              rec + "'" + extra + " 2>&1")
                                 .c_str(),
                             "r");
        if (!v)
            return -1;
        char bloco[4096];
        for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, v)) > 0;)
            out.append(bloco, n);
        return pclose(v);
    };
    std::string verified, synced;
    EXPECT_EQ(verify("", verified), 0) << verified;
    EXPECT_TRUE(verified.starts_with(line + "\nverified ")) << verified;
    EXPECT_EQ(verify(" --sync-test", synced), 0) << synced;
    EXPECT_NE(synced.find(" passes, 0 differences"), std::string::npos) << synced;
}

// The computer steers in the window as it does in a simulated race: with
// the comforts on too (centred turns, where two boats crossing each other's
// way once stood still), alone against nobody level 3 takes most gates, and
// against level 1 the window's race is the simulated one, gate for gate.
// One race in the window with the comforts on, level 3 against level 1:
// level 3 takes most gates and wins, and the window's race prints exactly
// the line that --simulate prints for the same options.
TEST(Race, TheComputerTakesGatesInTheWindow)
{
    const std::vector<std::string> args = {"--modern",     "--regatta", "--course", "7", "--fps", "1000",
                                           "--no-records", "--computer", "1:3",     "--computer", "2:1"};
    Session s(24, args, {}, {"LANG=pt_BR.UTF-8"});
    ASSERT_TRUE(s.on_menu());
    s.press(XK_Return);
    const std::string line = result_line(s.program(), 100s);
    SCOPED_TRACE(line);
    ASSERT_TRUE(line.starts_with("regatta: course 7, player 1 "));
    EXPECT_NE(line.find("player 1 wins"), std::string::npos);
    int gates = -1;
    std::sscanf(line.c_str(), "regatta: course 7, player 1 %d gates", &gates);
    EXPECT_GE(gates, 8); // two thirds of the course, with level 1 in its way
    std::string command = "env -u DISPLAY '" + xharness::default_program() + "' --no-config";
    for (const std::string& a : args)
        command += " " + a;
    std::FILE* p = popen((command + " --simulate 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string simulated;
    char bloco[512];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, p)) > 0;)
        simulated.append(bloco, n);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(simulated, line + "\n");
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
}

// Gold pixels of the words in the middle of the screen (the pause's line,
// PAUSED   P: GO ON, its top at row 300).
long gold_in_the_middle(const Picture& p) { return xharness::count_colour(p, 0xffc846, 250, 300, 550, 330); }

// P pauses the race: the word shows and nothing moves however long; P
// again goes on. The recording of the paused race verifies.
TEST(Race, PPausesItAndThePausedRaceVerifies)
{
    xharness::TempDir tmp("barcos-race");
    const std::string rec = tmp.path() + "/pause.rec";
    Session s(24, {"--regatta", "--course", "3", "--computer", "1:5", "--fps", "200", "--record", rec,
                   "--no-records"});
    ASSERT_TRUE(s.on_menu());
    s.press(XK_Return);
    // A press of P lasts some passes: counted once.
    ASSERT_TRUE(s.watch([](const Picture& p) { return done_if(gold_in_the_middle(p) > 100); },
                        "the pause's words", [](const Picture& p) { return p; }, appear,
                        s.tapping(XK_p)));
    // That nothing moves has no event: a while, then look, on a grab taken
    // long after the pause (the first may hold half of the pass before).
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(s.watch([](const Picture& p) { return done_if(gold_in_the_middle(p) > 100); },
                        "the pause's words still", [](const Picture& p) { return p; }));
    const Picture paused = s.last();
    EXPECT_TRUE(s.stays(paused, "the paused race"));
    // P again: the race goes on, the words go.
    EXPECT_TRUE(s.watch([](const Picture& p) { return done_if(gold_in_the_middle(p) < 10); },
                        "the race going on", [](const Picture& p) { return p; }, appear,
                        s.tapping(XK_p)));
    EXPECT_TRUE(s.shows(s.scene().menu(1), "the menu", appear, s.tapping(XK_Escape)));
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
    std::FILE* v = popen(("env -u DISPLAY '" + xharness::default_program() + "' --verify '" + rec +
                          "' 2>&1")
                             .c_str(),
                         "r");
    ASSERT_NE(v, nullptr);
    std::string out;
    char bloco[4096];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, v)) > 0;)
        out.append(bloco, n);
    EXPECT_EQ(pclose(v), 0) << out;
    EXPECT_NE(out.find("verified "), std::string::npos) << out;
}

// The ghost's look: the boat paled towards white, laid over the sea at half
// strength, so light and grey where the sea is a saturated blue, the boats
// red or blue and the foam white.
bool pale(std::uint32_t c)
{
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    const int lo = std::min({r, g, b}), hi = std::max({r, g, b});
    return lo >= 90 && hi - lo <= 70 && hi <= 215;
}

// The columns of x0..x1 - 1, y0..y1 - 1 holding at least 20 pale pixels and
// the rows holding at least 60 (more than the foam's, fewer than a lying
// boat's): where a see-through boat lies. A solid boat's greys make a few
// rows at most.
struct Span {
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
};
Span pale_span(const Picture& p, int x0, int y0, int x1, int y1)
{
    Span s;
    for (int x = x0; x < x1; ++x) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += pale(p.at(x, y));
        if (n >= 20) {
            s.x0 = s.x0 < 0 ? x : s.x0;
            s.x1 = x;
        }
    }
    for (int y = y0; y < y1; ++y) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += pale(p.at(x, y));
        if (n >= 60) {
            s.y0 = s.y0 < 0 ? y : s.y0;
            s.y1 = y;
        }
    }
    return s;
}

// A run alone is kept as the course's ghost and its best in the records;
// the next run on the course shows the ghost where the kept run sailed:
// the first run held Left all the way, so its ghost lies at the left edge
// while this run's boat, held right, lies solid at the right one.
TEST(Race, AGhostRunIsKeptAndTheNextRunShowsItsGhost)
{
    xharness::TempDir tmp("barcos-ghost");
    const std::vector<std::string> args = {"--regatta", "--ghost", "--course", "3", "--fps", "1000"};
    const std::vector<std::string> env = {"XDG_STATE_HOME=" + tmp.path()};
    const std::string rec = tmp.path() + "/ghost.rec";
    {
        std::vector<std::string> recorded = args;
        recorded.insert(recorded.end(), {"--record", rec});
        Session s(24, recorded, {}, env);
        ASSERT_TRUE(s.on_menu());
        s.press(XK_Return);
        s.window().key_down(XK_Left);
        const std::string line = result_line(s.program(), 100s, "ghost: ");
        s.window().key_up(XK_Left);
        ASSERT_TRUE(line.starts_with("ghost: course 3, ")) << line;
        int gates = -1, points = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "ghost: course 3, %d gates, %d points", &gates, &points), 2) << line;
        EXPECT_TRUE(s.shows(s.scene().menu(1), "the menu after the result", appear, s.tapping(XK_Escape)));
        EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
        // Once it has ended: the line comes before the files are written.
        const std::string records = slurp(tmp.path() + "/barcos/records");
        EXPECT_NE(records.find("ghost 3 " + std::to_string(gates) + " " + std::to_string(points) + "\n"),
                  std::string::npos)
            << records;
        EXPECT_TRUE(slurp(tmp.path() + "/barcos/ghosts/course-3.ghost").starts_with("barcos ghost 1\ncourse 3\n"));
        // The run alone, recorded, reruns on the step to the same line.
        std::FILE* v = popen(("env -u DISPLAY '" + xharness::default_program() + "' --verify '" + rec + "' 2>&1").c_str(),
                             "r");
        ASSERT_NE(v, nullptr);
        std::string out;
        char bloco[4096];
        for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, v)) > 0;)
            out.append(bloco, n);
        EXPECT_EQ(pclose(v), 0) << out;
        EXPECT_TRUE(out.starts_with(line + "\nverified ")) << out;
    }
    Session s(24, args, {}, env);
    ASSERT_TRUE(s.on_menu());
    s.press(XK_Return);
    s.window().key_down(XK_Right);
    Span ghost, own;
    const bool seen = s.watch(
        [&](const Picture& p) {
            ghost = pale_span(p, 0, 100, 260, 600);
            own = pale_span(p, 560, 100, 800, 600);
            // Lying (177 x 65) at the left edge; none of it where the
            // person's own boat is.
            return done_if(ghost.x0 >= 0 && ghost.x0 <= 12 && ghost.x1 >= 150 && ghost.x1 <= 180 &&
                           ghost.y1 - ghost.y0 >= 40 && ghost.y1 - ghost.y0 <= 70 && own.y1 - own.y0 < 20);
        },
        "the ghost lying at the left edge", [](const Picture& p) { return p; }, 60s);
    s.window().key_up(XK_Right);
    EXPECT_TRUE(seen) << "ghost columns " << ghost.x0 << ".." << ghost.x1 << ", rows " << ghost.y0 << ".."
                      << ghost.y1 << "; pale rows on the right " << own.y0 << ".." << own.y1 << "; stderr "
                      << s.program().stderr_text();
    EXPECT_TRUE(s.shows(s.scene().menu(1), "the menu", appear, s.tapping(XK_Escape)));
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
}

// With --confirm-escape the first Escape in a race holds it and asks (its
// words in the middle), P goes on; Escape twice leaves for the menu.
TEST(Race, WithConfirmEscapeTheFirstEscapeAsks)
{
    Session s(24, {"--regatta", "--confirm-escape", "--escape-once", "--course", "3", "--computer",
                   "1:5", "--fps", "200", "--no-records"});
    ASSERT_TRUE(s.on_menu());
    s.press(XK_Return);
    const auto asking = [](const Picture& p) { return done_if(gold_in_the_middle(p) > 100); };
    const auto same = [](const Picture& p) { return p; };
    ASSERT_TRUE(s.watch(asking, "the question", same, appear, s.tapping(XK_Escape)));
    EXPECT_TRUE(s.program().running());
    // P goes on: the words go, the race runs.
    EXPECT_TRUE(s.watch([](const Picture& p) { return done_if(gold_in_the_middle(p) < 10); },
                        "the race going on", same, appear, s.tapping(XK_p)));
    // Escape, and Escape again, leave.
    ASSERT_TRUE(s.watch(asking, "the question again", same, appear, s.tapping(XK_Escape)));
    EXPECT_TRUE(s.shows(s.scene().menu(1), "the menu", appear, s.tapping(XK_Escape)));
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
}

// With races the root menu has four options; the second, RECORDS, shows
// the records' board with its lines (none raced yet), and Escape comes back.
TEST(Race, TheMenuHasRecordsAndItsScreenListsThem)
{
    xharness::TempDir tmp("barcos-race");
    Session s(24, {"--regatta"}, {}, {"XDG_STATE_HOME=" + tmp.path()});
    ASSERT_TRUE(s.on_menu()) << "the menu of four options";
    ASSERT_TRUE(s.shows(s.scene().menu(2), "RECORDS", appear, s.pressing(XK_Down)));
    // The lines' white letters: NENHUMA REGATA AINDA, at the board's first line.
    const auto lines = [](const Picture& p) {
        int white = 0;
        for (int y = 180; y < 206; ++y)
            for (int x = 80; x < 320; ++x) {
                const std::uint32_t c = p.at(x, y);
                white += (c >> 16 & 0xff) > 200 && (c >> 8 & 0xff) > 200 && (c & 0xff) > 200;
            }
        return done_if(white > 50);
    };
    EXPECT_TRUE(s.watch(lines, "the records' lines", [](const Picture& p) { return p; }, appear,
                        s.tapping(XK_Return)));
    EXPECT_TRUE(s.shows(s.scene().menu(2), "back on RECORDS", appear, s.tapping(XK_Escape)));
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
}

TEST(Race, ScaledItShowsTheHeadsUpAndEscapeMidRaceLeavesNoResult)
{
    xharness::Xvfb server(24, 1600, 1200);
    ASSERT_TRUE(server.ok());
    server.move_pointer(1599, 1199);
    xharness::TempDir tmp("barcos-race");
    xharness::ProgramOptions o;
    o.args = {"--regatta", "--scale", "2", "--computer", "2:2", "--fps", "200", "--no-records"};
    o.output_dir = tmp.path();
    o.env = {"ASAN_OPTIONS=detect_leaks=0"};
    xharness::Program program(server, o);
    auto window = xharness::Window::find(server, 1600, 1200, appear);
    ASSERT_TRUE(window.has_value()) << program.stderr_text();
    window->focus(1599, 1199);
    // The count-down's big digits: gold, in the middle of the screen, each
    // picture pixel a 2 x 2 square. Enter until they show.
    const auto counting = [&](const xharness::Picture& p) {
        int gold = 0;
        for (int y = 440; y < 640; y += 2)
            for (int x = 700; x < 900; x += 2) {
                const std::uint32_t c = p.at(x, y);
                gold += c == 0xffc846 && p.at(x + 1, y + 1) == c;
            }
        return gold > 50;
    };
    bool seen = false;
    for (int i = 0; i < 20 && !seen; ++i) {
        window->hold_key(XK_Return, 60ms);
        for (int j = 0; j < 10 && !seen; ++j) {
            seen = counting(window->grab());
            std::this_thread::sleep_for(50ms); // a poll of the window
        }
    }
    ASSERT_TRUE(seen) << "no count-down at 2x";
    window->hold_key(XK_Escape, 40ms);
    // That it does not leave has no event: a while, then look.
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(program.running());
    EXPECT_FALSE(counting(window->grab()));
    window->hold_key(XK_Escape, 40ms);
    const auto status = program.wait(appear);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
    EXPECT_EQ(program.stdout_text(), "");
}

} // namespace
} // namespace e2e
