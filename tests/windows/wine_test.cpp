// The Windows build under Wine is the same program as the Linux one: it
// prints to a pipe, refuses what the Linux one refuses, verifies every
// recording of tests/replays to the Linux final state, sails the same
// simulated races and runs alone, and opens the same root menu, pixel for
// pixel.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <X11/keysym.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <tuple>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/session.h"
#include "xharness.h"
#include "common/free_port.h"
#include "online/lobby.h"

namespace {

struct Output {
    int status = -1;
    std::string text;
};

// stdout and stderr together, Windows' line ends as Linux's.
Output run(const std::string& command)
{
    Output o;
    std::FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return o;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;)
        o.text.append(block, n);
    const int s = pclose(p);
    o.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    std::erase(o.text, '\r');
    return o;
}

std::string windows(const std::string& args)
{
    return "env -u DISPLAY WINEPREFIX='" BARCOS_WINEPREFIX "' WINEDEBUG=-all '" BARCOS_WINE "' '" BARCOS_WINDOWS_EXE
           "' --no-config " + args;
}

std::string linux_program(const std::string& args) { return "env -u DISPLAY '" BARCOS_PROGRAM "' --no-config " + args; }

// The lines but the one that says how fast it went.
std::string without_speed(std::string t)
{
    const std::size_t at = t.find(" passes a second");
    if (at == std::string::npos)
        return t;
    const std::size_t comma = t.rfind(", ", at);
    return t.erase(comma, at + std::string(" passes a second").size() - comma);
}

// One file to copy: barcos.exe needs no DLL but Windows' own.
TEST(Wine, TheProgramNeedsNoDllButWindowsOwn)
{
    const Output o = run("x86_64-w64-mingw32-objdump -p '" BARCOS_WINDOWS_EXE "'");
    ASSERT_EQ(o.status, 0) << o.text;
    const std::set<std::string> windows_own = {"ADVAPI32.DLL", "DDRAW.DLL", "DSOUND.DLL", "GDI32.DLL",
                                               "IPHLPAPI.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "OLE32.DLL",
                                               "USER32.DLL", "WINMM.DLL", "WS2_32.DLL", "SHELL32.DLL",
                                               "COMDLG32.DLL", "DINPUT.DLL"};
    std::istringstream lines(o.text);
    int n = 0;
    for (std::string l; std::getline(lines, l);)
        if (const std::size_t at = l.find("DLL Name: "); at != std::string::npos) {
            std::string dll = l.substr(at + 10);
            for (char& c : dll)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(windows_own.count(dll)) << dll << " is not Windows' own";
            ++n;
        }
    EXPECT_GT(n, 0);
    // A program of the GUI subsystem: no console window of its own.
    EXPECT_NE(o.text.find("Subsystem\t\t00000002\t(Windows GUI)"), std::string::npos) << o.text;
}

// Started from cmd.exe in a console (Wine's, on a terminal of its own),
// what it prints shows there. (Wine hands a GUI program its parent's
// handles, so this does not tell the console it attaches to on Windows
// from the one it is given.)
TEST(Wine, PrintsToTheConsoleOfTheCmdThatStartedIt)
{
    const std::filesystem::path dir = std::filesystem::path(BARCOS_WINDOWS_EXE).parent_path();
    const Output o = run("cd '" + dir.string() + "' && env -u DISPLAY WINEPREFIX='" BARCOS_WINEPREFIX
                         "' WINEDEBUG=-all script -qc \"'" BARCOS_WINE "' cmd /c 'barcos.exe --version'\" /dev/null"
                         " < /dev/null");
    // The console draws with escape sequences and moves over spaces.
    const std::string shown = std::regex_replace(o.text, std::regex("\x1b\\[[0-9;?]*[a-zA-Z]| "), "");
    std::string version = run(linux_program("--version")).text; // "barcos 1.1.0\n"
    std::erase(version, ' ');
    std::erase(version, '\n');
    EXPECT_NE(shown.find(version), std::string::npos) << o.text;
}

TEST(Wine, PrintsToAPipeAndRefusesAsLinuxDoes)
{
    const Output v = run(windows("--version"));
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.text, run(linux_program("--version")).text);
    for (const char* bad : {"--fps 0", "--regatta --ghost --series 3", "--no-such-option"}) {
        const Output w = run(windows(bad)), l = run(linux_program(bad));
        EXPECT_EQ(w.status, 2) << bad;
        EXPECT_EQ(w.text, l.text) << bad;
    }
    // What only X11 can do: refused by name, left out of --modern.
    const Output latency = run(windows("--low-latency --print-config"));
    EXPECT_EQ(latency.status, 2);
    EXPECT_NE(latency.text.find("drives the X11 display driver, which Windows has not"), std::string::npos)
        << latency.text;
    const Output modern = run(windows("--modern --print-config"));
    EXPECT_EQ(modern.status, 0) << modern.text;
    EXPECT_NE(modern.text.find("low_latency = no\n"), std::string::npos) << modern.text;
    EXPECT_NE(run(linux_program("--modern --print-config")).text.find("low_latency = yes\n"), std::string::npos);
}

// The settings are Windows' own: %APPDATA%\barcos\barcos.cfg.
TEST(Wine, ReadsItsSettingsFromAppData)
{
    xharness::TempDir prefix("barcos-wine");
    const std::string wine = "env -u DISPLAY WINEPREFIX='" + prefix.path() + "' WINEDEBUG=-all '" BARCOS_WINE "' ";
    // The prefix made, and its user's folders with it.
    ASSERT_EQ(run(wine + "'" BARCOS_WINDOWS_EXE "' --version").status, 0);
    std::filesystem::path user;
    for (const auto& u : std::filesystem::directory_iterator(std::filesystem::path(prefix.path()) / "drive_c/users"))
        if (u.path().filename() != "Public")
            user = u.path();
    ASSERT_FALSE(user.empty());
    std::filesystem::create_directories(user / "AppData/Roaming/barcos");
    std::FILE* f = std::fopen((user / "AppData/Roaming/barcos/barcos.cfg").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("[options]\nfps = 77\n", f);
    std::fclose(f);
    const Output o = run(wine + "'" BARCOS_WINDOWS_EXE "' --print-config");
    EXPECT_EQ(o.status, 0) << o.text;
    EXPECT_NE(o.text.find("\nfps = 77\n"), std::string::npos) << o.text;
    // It says which file: Windows' own place.
    EXPECT_NE(o.text.find("\n# read from C:\\users\\"), std::string::npos) << o.text;
    EXPECT_NE(o.text.find("AppData\\Roaming/barcos/barcos.cfg\n"), std::string::npos) << o.text;
}

TEST(Wine, EveryRecordingVerifiesToTheLinuxFinalState)
{
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(BARCOS_REPLAYS)) {
        if (f.path().extension() != ".rec")
            continue;
        ++n;
        const std::string args = "--verify '" + f.path().string() + "'";
        const Output w = run(windows(args)), l = run(linux_program(args));
        EXPECT_EQ(w.status, 0) << f.path() << ": " << w.text;
        EXPECT_EQ(without_speed(w.text), without_speed(l.text)) << f.path();
    }
    EXPECT_GT(n, 0);
}

// Paths with letters of any script (a profile folder's name): the program's
// code page is UTF-8.
TEST(Wine, PathsWithAnyLettersWork)
{
    xharness::TempDir tmp("barcos-wine");
    const std::filesystem::path folder = std::filesystem::path(tmp.path()) / "Barcos \u8239 \u0392\u03ac\u03c1\u03ba\u03b1 \u00e7\u00e3o";
    std::filesystem::create_directories(folder);
    const std::filesystem::path rec = folder / "sess\u00e3o.rec", cfg = folder / "configura\u00e7\u00e3o.cfg";
    std::filesystem::copy_file(std::filesystem::path(BARCOS_REPLAYS) / "menu_by_keys.rec", rec);
    std::FILE* f = std::fopen(cfg.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("[options]\nfps = 66\n", f);
    std::fclose(f);
    const Output v = run(windows("--verify '" + rec.string() + "'"));
    EXPECT_EQ(v.status, 0) << v.text;
    EXPECT_EQ(without_speed(v.text), without_speed(run(linux_program("--verify '" + rec.string() + "'")).text));
    const std::string with_config = "env -u DISPLAY WINEPREFIX='" BARCOS_WINEPREFIX "' WINEDEBUG=-all '" BARCOS_WINE
                                    "' '" BARCOS_WINDOWS_EXE "' --config '" + cfg.string() + "' --print-config";
    const Output c = run(with_config);
    EXPECT_EQ(c.status, 0) << c.text;
    EXPECT_NE(c.text.find("\nfps = 66\n"), std::string::npos) << c.text;
}

TEST(Wine, SimulatedRacesAndRunsAloneAreTheLinuxOnes)
{
    for (const char* args : {"--regatta --computer 1:5 --computer 2:2 --simulate --course 11 --races 4",
                             "--regatta --centred-turns --computer 1:3 --computer 2:4 --simulate --series 3 --races 3",
                             "--regatta --ghost --computer 1:4 --simulate --course 5 --races 2"}) {
        const Output w = run(windows(args)), l = run(linux_program(args));
        EXPECT_EQ(w.status, 0) << args << ": " << w.text;
        EXPECT_EQ(w.text, l.text) << args;
        EXPECT_FALSE(w.text.empty()) << args;
    }
}

// The installer, silent, into a prefix of its own: the program in Program
// Files with a Start menu entry, which starts; the uninstaller removes what
// it installed and leaves the player's folder.
TEST(Wine, TheInstallerInstallsSilentlyAndTheUninstallerRemovesIt)
{
    xharness::TempDir prefix("barcos-wine");
    const std::string wine = "env -u DISPLAY WINEPREFIX='" + prefix.path() + "' WINEDEBUG=-all '" BARCOS_WINE "' ";
    const std::filesystem::path c = std::filesystem::path(prefix.path()) / "drive_c";
    const std::filesystem::path program = c / "Program Files/Barcos";
    const std::filesystem::path entry = c / "ProgramData/Microsoft/Windows/Start Menu/Programs/Barcos.lnk";
    const Output installed = run(wine + "'" BARCOS_WINDOWS_SETUP "' /S");
    ASSERT_EQ(installed.status, 0) << installed.text;
    EXPECT_TRUE(std::filesystem::exists(program / "barcos.exe"));
    EXPECT_TRUE(std::filesystem::exists(program / "Arquivos/Imagens/mar.bmp"));
    EXPECT_TRUE(std::filesystem::exists(entry));
    const Output version = run(wine + "'C:\\Program Files\\Barcos\\barcos.exe' --version");
    EXPECT_EQ(version.text, run(linux_program("--version")).text);
    // The player's settings and records, which the uninstaller must leave.
    std::filesystem::path user;
    for (const auto& u : std::filesystem::directory_iterator(c / "users"))
        if (u.path().filename() != "Public")
            user = u.path();
    ASSERT_FALSE(user.empty());
    const std::filesystem::path own = user / "AppData/Roaming/barcos";
    std::filesystem::create_directories(own);
    std::FILE* f = std::fopen((own / "barcos.cfg").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    run(wine + "'C:\\Program Files\\Barcos\\uninstall.exe' /S");
    // The uninstaller runs on from a copy of itself: waited for, bounded.
    for (int i = 0; i < 300 && std::filesystem::exists(program); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // a poll of the uninstaller's work
    EXPECT_FALSE(std::filesystem::exists(program));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_TRUE(std::filesystem::exists(own / "barcos.cfg"));
}

// The root menu as each program first shows it, once it holds still.
xharness::Picture menu_of(const std::string& executable, const std::vector<std::string>& args,
                          const std::vector<std::string>& env)
{
    xharness::Xvfb server;
    if (!server.ok())
        return {};
    server.move_pointer(1023, 767); // off the window: no zone holds the cursor
    xharness::ProgramOptions o;
    o.executable = executable;
    o.args = args;
    o.env = env;
    xharness::Program game(server, o);
    // Wine's first start in a prefix makes it first: a while.
    const auto window = xharness::Window::find(server, 800, 600, std::chrono::seconds(120));
    if (!window)
        return {};
    xharness::Picture last, shown;
    // Two grabs alike, the second not black: the menu drawn whole.
    window->wait_for(
        [&](const xharness::Picture& p) {
            const bool same = !p.empty() && p == last && p.at(400, 40) != 0;
            last = p;
            return same;
        },
        std::chrono::seconds(60), &shown);
    game.kill();
    return shown;
}

TEST(Wine, OpensTheSameRootMenuPixelForPixel)
{
    // A prefix of its own: Wine's server for a prefix keeps the display of
    // the first program it started, and the other tests start theirs with none.
    const xharness::Picture w = menu_of(BARCOS_WINE, {BARCOS_WINDOWS_EXE, "--no-config"},
                                        {"WINEPREFIX=" BARCOS_WINEPREFIX "-window", "WINEDEBUG=-all"});
    const xharness::Picture l = menu_of(BARCOS_PROGRAM, {"--no-config"}, {});
    ASSERT_FALSE(w.empty());
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(xharness::count_differences(w, l), 0);
    if (std::getenv("BARCOS_SAVE_MENUS") || xharness::count_differences(w, l) != 0) {
        xharness::save_png(w, ::testing::TempDir() + "wine-menu.png");
        xharness::save_png(l, ::testing::TempDir() + "linux-menu.png");
    }
}

// The root menu, Down, Enter on the credits, Escape back, Up, Enter on a
// game, Escape back, Escape out: the pictures of each step once it holds
// still (the game's, the first that differs from the menu), and how the
// program ended.
struct Walk {
    xharness::Picture menu, down, credits, back, up, game, left;
    std::optional<xharness::ExitStatus> status;
};

// Two grabs alike, not black, and other than `from`, within the timeout.
xharness::Picture settled(const xharness::Window& w, const xharness::Picture& from,
                          std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    xharness::Picture last, shown;
    const bool ok = w.wait_for(
        [&](const xharness::Picture& p) {
            const bool same = !p.empty() && p == last && p.at(400, 40) != 0 && !(p == from);
            last = p;
            return same;
        },
        timeout, &shown);
    return ok ? shown : xharness::Picture{};
}

// The key pressed until the window shows something else (a press may fall
// between two passes and go unseen), at most five times.
xharness::Picture after(xharness::Window& w, unsigned long key, std::chrono::milliseconds hold,
                        const xharness::Picture& from)
{
    for (int i = 0; i < 5; ++i) {
        w.hold_key(key, hold);
        if (xharness::Picture p = settled(w, from, std::chrono::seconds(5)); !p.empty())
            return p;
    }
    return {};
}

Walk walk(const std::string& executable, const std::vector<std::string>& args, const std::vector<std::string>& env,
          const xharness::Picture& menu)
{
    using namespace std::chrono_literals;
    Walk r;
    xharness::Xvfb server;
    if (!server.ok())
        return r;
    server.move_pointer(1023, 767);
    xharness::ProgramOptions o;
    o.executable = executable;
    o.args = args;
    o.env = env;
    xharness::Program game(server, o);
    auto w = xharness::Window::find(server, 800, 600, 120s);
    if (!w)
        return r;
    r.menu = settled(*w, {});
    // The pointer onto the window's corner, outside every zone: the keys go
    // to the window.
    w->focus();
    r.down = after(*w, XK_Down, 120ms, r.menu);
    r.credits = after(*w, XK_Return, 120ms, r.down);
    // Shorter than the rest the credits take before the menu reads the keys:
    // one screen left, not two.
    r.back = after(*w, XK_Escape, 40ms, r.credits);
    r.up = after(*w, XK_Up, 120ms, r.back);
    // The sea moves: the game holds no picture still.
    for (int i = 0; i < 5 && r.game.empty(); ++i) {
        w->hold_key(XK_Return);
        w->wait_for([&](const xharness::Picture& p) { return !p.empty() && !(p == r.up); }, 5s, &r.game);
        if (r.game == r.up)
            r.game = {};
    }
    // The game never holds still (nor does the sea stop for long): the menu
    // itself is what Escape should bring.
    for (int i = 0; i < 5 && r.left.empty(); ++i) {
        w->hold_key(XK_Escape, 40ms);
        xharness::Picture p;
        if (w->wait_for([&](const xharness::Picture& q) { return q == menu; }, 5s, &p))
            r.left = p;
    }
    for (int i = 0; i < 5 && !(r.status = game.wait(5s)); ++i)
        w->hold_key(XK_Escape);
    return r;
}

// Each step shows what the Linux end-to-end tests expect of the game there
// (the pictures composed from the same files), and a recording made under
// Wine verifies on Linux.
TEST(Wine, TheKeysWorkTheMenuCreditsAndAGameAsOnLinuxAndItsRecordingVerifiesThere)
{
    xharness::TempDir tmp("barcos-wine-keys");
    const std::string rec = tmp.path() + "/wine.rec";
    // A prefix of its own, for its display (see the window's test).
    const e2e::Scene& scene = e2e::scene_for(32);
    const Walk w = walk(BARCOS_WINE, {BARCOS_WINDOWS_EXE, "--no-config", "--record", rec},
                        {"WINEPREFIX=" BARCOS_WINEPREFIX "-keys", "WINEDEBUG=-all"}, scene.menu(1));
    const xharness::Picture expected[] = {scene.menu(1), scene.menu(2), scene.credits(), scene.menu(2),
                                          scene.menu(1), scene.menu(1)};
    const xharness::Picture* shown[] = {&w.menu, &w.down, &w.credits, &w.back, &w.up, &w.left};
    const char* names[] = {"menu", "down", "credits", "back", "up", "left"};
    // The game: both boats where a game starts, on the sea.
    ASSERT_FALSE(w.game.empty()) << "no game after Enter";
    EXPECT_TRUE(scene.boat_shown(w.game, 1, {250, 250, e2e::down_frame}));
    EXPECT_TRUE(scene.boat_shown(w.game, 2, {450, 250, e2e::down_frame}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(shown[i]->empty()) << names[i];
        EXPECT_EQ(xharness::count_differences(*shown[i], expected[i]), 0) << names[i];
        if (!shown[i]->empty())
            xharness::save_png(*shown[i], tmp.path() + "/" + names[i] + ".png");
    }
    ASSERT_TRUE(w.status) << "still running after the last Escape";
    EXPECT_TRUE(w.status->exited && w.status->code == 0) << w.status->describe();
    const Output v = run(linux_program("--verify '" + rec + "'"));
    EXPECT_EQ(v.status, 0) << v.text;
    EXPECT_NE(v.text.find("verified "), std::string::npos) << v.text;
}


std::string read_file(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    std::string t = s.str();
    std::erase(t, '\r');
    return t;
}

// The first match of `pattern` in the file, polled for up to `tries` tenths
// of a second.
std::string poll_for(const std::string& path, const std::regex& pattern, int tries)
{
    for (int i = 0; i < tries; ++i) {
        std::smatch m;
        const std::string text = read_file(path);
        if (std::regex_search(text, m, pattern))
            return m[m.size() > 1 ? 1 : 0].str();
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // a poll of the program's output
    }
    return "";
}

// A Linux host and a Windows program joining it over loopback, each on its
// own X server: Escape on the host ends the game on both with one line.
TEST(Wine, ALinuxHostAndAWindowsJoinerEndTheSameGame)
{
    using namespace std::chrono_literals;
    const std::uint16_t port = free_port();
    xharness::Xvfb host_x, join_x;
    ASSERT_TRUE(host_x.ok() && join_x.ok());
    host_x.move_pointer(1023, 767);
    join_x.move_pointer(1023, 767);
    xharness::TempDir out("barcos-wine-net");
    const std::string host_dir = out.path() + "/host", join_dir = out.path() + "/join";
    std::filesystem::create_directories(host_dir);
    std::filesystem::create_directories(join_dir);
    xharness::ProgramOptions h;
    h.executable = BARCOS_PROGRAM;
    h.args = {"--no-config", "--host", "127.0.0.1", "--port", std::to_string(port)};
    h.output_dir = host_dir;
    xharness::Program host(host_x, h);
    const std::string code =
        poll_for(host_dir + "/stdout.txt", std::regex(R"(host: port \d+, code ([0-9A-Z]{4}-[0-9A-Z]{4}))"), 200);
    ASSERT_FALSE(code.empty()) << read_file(host_dir + "/stderr.txt");
    xharness::ProgramOptions j;
    j.executable = BARCOS_WINE;
    j.args = {BARCOS_WINDOWS_EXE, "--no-config", "--join", "127.0.0.1:" + std::to_string(port), "--code", code};
    // A prefix of its own, for its display (see the window's test).
    j.env = {"WINEPREFIX=" BARCOS_WINEPREFIX "-net", "WINEDEBUG=-all"};
    j.output_dir = join_dir;
    xharness::Program join(join_x, j);
    // Both in the game: the joiner's window up, the host's game under way.
    ASSERT_TRUE(xharness::Window::find(join_x, 800, 600, 120s)) << read_file(join_dir + "/stderr.txt");
    auto hw = xharness::Window::find(host_x);
    ASSERT_TRUE(hw);
    std::this_thread::sleep_for(2s); // some passes of the game, which has no event to wait for
    hw->focus();
    hw->hold_key(XK_Escape, 300ms);
    const auto hs = host.wait(30s), js = join.wait(60s);
    ASSERT_TRUE(hs && js);
    EXPECT_TRUE(hs->exited && hs->code == 0) << hs->describe() << read_file(host_dir + "/stderr.txt");
    EXPECT_TRUE(js->exited && js->code == 0) << js->describe() << read_file(join_dir + "/stderr.txt");
    const std::regex end(R"(net game: ended at pass \d+, boat 1 at -?\d+,-?\d+, boat 2 at -?\d+,-?\d+, state [0-9a-f]{16})");
    const std::string host_line = poll_for(host_dir + "/stdout.txt", end, 10);
    EXPECT_FALSE(host_line.empty()) << read_file(host_dir + "/stdout.txt");
    EXPECT_EQ(poll_for(join_dir + "/stdout.txt", end, 10), host_line) << read_file(join_dir + "/stdout.txt")
                                                                       << read_file(join_dir + "/stderr.txt");
}

// Through the lobby on loopback: a Linux host lists its game, the Windows
// program joins it by name, trusting the lobby's certificate with
// --lobby-ca (the Windows build's TLS has no system store), and both end
// the game with one line. Without --lobby-ca the Windows program says so.
TEST(Wine, AWindowsPlayerJoinsALinuxHostThroughTheLobby)
{
    using namespace std::chrono_literals;
    if (const std::string missing = lobby::missing(); !missing.empty())
        GTEST_SKIP() << missing;
    lobby::Lobby salao("127.0.0.1");
    ASSERT_TRUE(salao.ready()) << salao.log();
    const std::string at = "127.0.0.1:" + std::to_string(salao.port());
    xharness::Xvfb host_x, join_x;
    ASSERT_TRUE(host_x.ok() && join_x.ok());
    host_x.move_pointer(1023, 767);
    join_x.move_pointer(1023, 767);
    xharness::TempDir out("barcos-wine-lobby");
    const std::string host_dir = out.path() + "/host", join_dir = out.path() + "/join", bare_dir = out.path() + "/bare";
    for (const std::string& d : {host_dir, join_dir, bare_dir})
        std::filesystem::create_directories(d);

    xharness::ProgramOptions bare;
    bare.executable = BARCOS_WINE;
    bare.args = {BARCOS_WINDOWS_EXE, "--no-config", "--join", "ana", "--lobby", at};
    // A prefix of its own, for its display (see the window's test).
    bare.env = {"WINEPREFIX=" BARCOS_WINEPREFIX "-lobby", "WINEDEBUG=-all"};
    bare.output_dir = bare_dir;
    {
        xharness::Program p(join_x, bare);
        const auto s = p.wait(60s);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->exited && s->code == 2) << s->describe();
        EXPECT_NE(read_file(bare_dir + "/stderr.txt").find("needs '--lobby-ca FILE' on Windows"), std::string::npos)
            << read_file(bare_dir + "/stderr.txt");
    }

    xharness::ProgramOptions h;
    h.executable = BARCOS_PROGRAM;
    h.args = {"--no-config", "--host", "127.0.0.1", "--port", std::to_string(free_port()),
              "--lobby", at, "--lobby-ca", salao.ca(), "--name", "ana"};
    h.output_dir = host_dir;
    xharness::Program host(host_x, h);
    xharness::ProgramOptions j = bare;
    j.args = {BARCOS_WINDOWS_EXE, "--no-config", "--join", "ana", "--lobby", at, "--lobby-ca", salao.ca(),
              "--name", "bia"};
    j.output_dir = join_dir;
    xharness::Program join(join_x, j);
    ASSERT_TRUE(xharness::Window::find(join_x, 800, 600, 120s)) << read_file(join_dir + "/stderr.txt");
    const std::string joined = poll_for(host_dir + "/stdout.txt", std::regex("host: (a player joined)"), 600);
    ASSERT_FALSE(joined.empty()) << read_file(host_dir + "/stderr.txt") << read_file(join_dir + "/stderr.txt");
    auto hw = xharness::Window::find(host_x);
    ASSERT_TRUE(hw);
    std::this_thread::sleep_for(2s); // some passes of the game, which has no event to wait for
    hw->focus();
    hw->hold_key(XK_Escape, 300ms);
    const auto hs = host.wait(30s), js = join.wait(60s);
    ASSERT_TRUE(hs && js);
    EXPECT_TRUE(hs->exited && hs->code == 0) << hs->describe() << read_file(host_dir + "/stderr.txt");
    EXPECT_TRUE(js->exited && js->code == 0) << js->describe() << read_file(join_dir + "/stderr.txt");
    const std::regex end(R"(net game: ended at pass \d+, boat 1 at -?\d+,-?\d+, boat 2 at -?\d+,-?\d+, state [0-9a-f]{16})");
    const std::string host_line = poll_for(host_dir + "/stdout.txt", end, 10);
    EXPECT_FALSE(host_line.empty()) << read_file(host_dir + "/stdout.txt");
    EXPECT_EQ(poll_for(join_dir + "/stdout.txt", end, 10), host_line) << read_file(join_dir + "/stderr.txt");
}

} // namespace
