// The game as a desktop user gets it: installed into a prefix, started by its
// command from anywhere, and packaged for Debian.
#include "pictures.h"
#include "window_icon.h"
#include "xharness.h"

#include <allegro.h>
#include <png.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xharness::Picture;
using xharness::TempDir;

namespace {

const std::vector<std::string> kPictures = {"mar.bmp", "Objeto1b.bmp", "Objeto2b.bmp",
                                            "Menuraiz.bmp", "Menucreditos.bmp", "Letras.bmp",
                                            "Boias.bmp", "en/Menuraiz.bmp", "en/Menucreditos.bmp",
                                            "Menuregata.bmp", "Menurecordes.bmp",
                                            "en/Menuregata.bmp", "en/Menurecordes.bmp"};
const std::vector<std::string> kSounds = {"cursor.wav",   "escolha.wav", "batida.wav",
                                          "giro.wav",     "contagem.wav", "largada.wav",
                                          "portao1.wav",  "portao2.wav", "chegada.wav"};

// Where the launcher and the data go below the prefix: Debian's games layout
// for /usr, the plain one for any other prefix.
struct Layout {
    const char* name;
    std::string command;  // the launcher
    std::string data;     // the game's data directory, with a trailing slash
    std::string images() const { return data + "Arquivos/Imagens/"; }
};
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }
const Layout kPlain{"plain", "bin/barcos", "share/barcos/"};
const Layout kGames{"games", "games/barcos", "share/games/barcos/"};

const std::string kManPage = "share/man/man6/barcos.6.gz";
const std::string kMetainfo = "share/metainfo/org.example.barcos.metainfo.xml";
const std::string kDesktopEntry = "share/applications/barcos.desktop";

std::string quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its exit code, with stdout and stderr in *output.
int run(const std::string& command, std::string* output = nullptr)
{
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        text.append(buf, n);
    const int status = pclose(p);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Installs the build tree below prefix (and below destdir when given).
void install(const std::string& prefix, const std::string& destdir = "")
{
    std::string cmd = quote(BARCOS_CMAKE) + " --install " + quote(BARCOS_BUILD_DIR) + " --prefix " +
                      quote(prefix);
    if (!destdir.empty())
        cmd = "DESTDIR=" + quote(destdir) + " " + cmd;
    std::string out;
    ASSERT_EQ(run(cmd, &out), 0) << out;
}

// Every regular file and link below root, as paths relative to it.
std::set<std::string> files_below(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory())
            files.insert(fs::relative(e.path(), root).string());
    return files;
}

// Checks that an installed tree (paths relative to its prefix) holds the
// whole game in the given layout and nothing that belongs to anyone else.
void expect_complete_tree(const std::set<std::string>& files, const Layout& layout)
{
    for (const std::string& f :
         {layout.command, std::string("libexec/barcos/barcos"), kDesktopEntry, kManPage, kMetainfo,
          std::string("share/doc/barcos/README.md"), std::string("share/doc/barcos/copyright"),
          std::string("share/doc/barcos/changelog.gz")})
        EXPECT_TRUE(files.count(f)) << layout.name << ": missing " << f;
    for (const std::string& p : kPictures)
        EXPECT_TRUE(files.count(layout.images() + p)) << layout.name << ": missing picture " << p;
    for (const std::string& w : kSounds)
        EXPECT_TRUE(files.count(layout.data + "Arquivos/Sons/" + w))
            << layout.name << ": missing sound " << w;
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string& f) {
        return f.starts_with("share/icons/hicolor/") && f.ends_with("/apps/barcos.png");
    })) << "no icon";
    const std::vector<std::string> ours = {layout.command,       "libexec/barcos/",
                                           layout.data,          kDesktopEntry,
                                           kManPage,             kMetainfo,
                                           "share/icons/hicolor/", "share/doc/barcos/"};
    for (const std::string& f : files)
        EXPECT_TRUE(std::any_of(ours.begin(), ours.end(), [&](const std::string& o) {
            return f.starts_with(o);
        })) << layout.name << ": stray file " << f;
}

bool executable(const fs::path& p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) == 0111;
}

// The root menu's background as the game shows it on a 24-bit server.
Picture load_picture(const fs::path& bmp, std::vector<bool>* transparent)
{
    static bool started = false;
    if (!started) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        started = true;
    }
    set_color_depth(32);
    BITMAP* b = load_bitmap(bmp.c_str(), nullptr);
    if (!b)
        return {};
    Picture pic(b->w, b->h);
    transparent->assign(static_cast<size_t>(b->w) * b->h, false);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = getpixel(b, x, y);
            pic.set(x, y, (getr32(c) << 16) | (getg32(c) << 8) | getb32(c));
            (*transparent)[static_cast<size_t>(y) * b->w + x] = c == MASK_COLOR_32;
        }
    destroy_bitmap(b);
    return pic;
}

// Whether the window shows the root menu: every pixel of its background
// that the cursor (option 1) and the pointer (parked in the far corner)
// leave alone.
bool shows_root_menu(const Picture& shown, const Picture& background,
                     const std::vector<bool>& transparent)
{
    if (shown.width != 800 || shown.height != 600 || background.width < 800 ||
        background.height < 600)
        return false;
    Picture expected(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            expected.set(x, y, background.at(x, y));
    return xharness::count_differences(shown, expected, [&](int x, int y) {
               // The cursor on the first option of the races' menu.
               const bool cursor = x >= 150 && x <= 260 && y >= 251 && y <= 290;
               const bool pointer = x >= 780 && y >= 580;
               return !cursor && !pointer &&
                      !transparent[static_cast<size_t>(y) * background.width + x];
           }) == 0;
}

// The value of key in a desktop entry's text, empty if it has none.
std::string entry_value(const std::string& entry, const std::string& key)
{
    std::istringstream in(entry);
    for (std::string l; std::getline(in, l);)
        if (l.starts_with(key + "="))
            return l.substr(key.size() + 1);
    return "";
}

// Installs the build tree in tmp for the tests of single installed files.
class InstalledFiles : public ::testing::Test {
protected:
    void SetUp() override { install(tmp.path()); }
    fs::path installed(const std::string& f) const { return fs::path(tmp.path()) / f; }
    TempDir tmp{"barcos-install"};
};

// ---------------------------------------------------------------------------

TEST(InstallTree, PrefixWithSpacesHoldsTheWholeGameAndNothingElse)
{
    TempDir tmp("barcos-install");
    const fs::path prefix = fs::path(tmp.path()) / "my games" / "bar cos";
    install(prefix);

    // Nothing was written beside the prefix.
    for (const std::string& f : files_below(tmp.path()))
        EXPECT_TRUE(f.starts_with("my games/bar cos/")) << "written outside the prefix: " << f;

    expect_complete_tree(files_below(prefix), kPlain);
    EXPECT_TRUE(executable(prefix / kPlain.command));
    EXPECT_TRUE(executable(prefix / "libexec/barcos/barcos"));
    for (const std::string& p : kPictures)
        EXPECT_EQ(read_file(prefix / (kPlain.images() + p)),
                  read_file(fs::path(BARCOS_BUILD_DIR) / "Arquivos/Imagens" / p))
            << p << " differs from the built picture";
    EXPECT_EQ(read_file(prefix / "share/doc/barcos/README.md"),
              read_file(fs::path(BARCOS_SOURCE_DIR) / "README.md"));
}

TEST_F(InstalledFiles, IconsAreRgbaPngsOfTheirFoldersSize)
{
    int icons = 0;
    for (const auto& e : fs::directory_iterator(installed("share/icons/hicolor"))) {
        const std::string size = e.path().filename().string();  // "NxN"
        const std::string png = read_file(e.path() / "apps/barcos.png");
        ASSERT_GE(png.size(), 33u) << size;
        EXPECT_EQ(png.substr(1, 3), "PNG") << size;
        auto u32 = [&](size_t at) {
            return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
                   (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
        };
        EXPECT_EQ(std::to_string(u32(16)) + "x" + std::to_string(u32(20)), size);
        EXPECT_EQ(png[25], 6) << size << ": not RGBA";
        ++icons;
    }
    EXPECT_GE(icons, 2);
}

TEST_F(InstalledFiles, IconShowsEachBoatInItsPlayersColours)
{
    // Decoded as RGBA; every size must show both boats, so the smallest too.
    for (const char* size : {"32x32", "256x256"}) {
        SCOPED_TRACE(size);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        const fs::path file = installed(std::string("share/icons/hicolor/") + size + "/apps/barcos.png");
        ASSERT_NE(png_image_begin_read_from_file(&image, file.c_str()), 0) << image.message;
        image.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
        ASSERT_NE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr), 0) << image.message;

        // Opaque pixels within a small distance of a colour, as a share of all.
        auto share = [&](const Rgb& c) {
            long n = 0;
            for (size_t i = 0; i + 3 < rgba.size(); i += 4)
                n += rgba[i + 3] == 255 && std::abs(rgba[i] - c.r) + std::abs(rgba[i + 1] - c.g) +
                                                   std::abs(rgba[i + 2] - c.b) <= 24;
            return double(n) / (rgba.size() / 4);
        };
        for (const BoatColours* player : {&kPlayer1, &kPlayer2}) {
            EXPECT_GT(share(player->hull), 0.01) << "player " << player->number << "'s hull";
            EXPECT_GT(share(player->trim), 0.002) << "player " << player->number << "'s trim";
        }
    }
}

// The prefix chooses the layout; DESTDIR stages either below itself, with a
// launcher that names no directory of the machine it was built or staged on.
TEST(InstallTree, DestdirStagesTheLayoutThatThePrefixChooses)
{
    const struct {
        const char* prefix;
        const Layout& layout;
    } cases[] = {
        {"/usr", kGames},
        {"/usr/", kGames},
        {"/usr/local", kPlain},
        {"/opt/barcos game", kPlain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        TempDir tmp("barcos-install");
        const fs::path stage = fs::path(tmp.path()) / "stage";
        install(c.prefix, stage.string());
        const fs::path below = fs::path(c.prefix).relative_path();
        const fs::path root = stage / below;

        for (const std::string& f : files_below(stage))
            EXPECT_TRUE(f.starts_with(below.string())) << "outside the staged prefix: " << f;
        expect_complete_tree(files_below(root), c.layout);
        EXPECT_TRUE(executable(root / c.layout.command));
        const std::string launcher = read_file(root / c.layout.command);
        EXPECT_EQ(launcher.find(c.prefix), std::string::npos) << launcher;
        EXPECT_EQ(launcher.find(tmp.path()), std::string::npos) << launcher;
        EXPECT_EQ(launcher.find(BARCOS_BUILD_DIR), std::string::npos) << launcher;
    }
}

TEST_F(InstalledFiles, DesktopEntryValidatesAndStartsTheCommandWithTheInstalledIcon)
{
    const fs::path entry = installed(kDesktopEntry);
    std::string out;
    EXPECT_EQ(run("desktop-file-validate " + quote(entry.string()), &out), 0) << out;
    EXPECT_EQ(out, "");

    const std::string text = read_file(entry);
    EXPECT_EQ(entry_value(text, "Type"), "Application");
    EXPECT_EQ(entry_value(text, "Exec"), "barcos --modern --regatta");
    EXPECT_EQ(entry_value(text, "Terminal"), "false");
    // Checked against the running window's class by InstalledCommand.
    EXPECT_NE(entry_value(text, "StartupWMClass"), "");
    ASSERT_EQ(entry_value(text, "Icon"), "barcos");
    EXPECT_TRUE(fs::exists(installed("share/icons/hicolor/64x64/apps/barcos.png")));
    // The working directory is the launcher's business: a Path= key could not
    // follow a moved prefix.
    EXPECT_EQ(entry_value(text, "Path"), "");
}

TEST_F(InstalledFiles, ManualPageRendersWithoutAWarningAndNamesEveryOption)
{
    const std::string page = quote(installed(kManPage).string());
    std::string warnings, text;
    // Only what groff says goes to the pipe; the page itself is thrown away.
    ASSERT_EQ(run("gzip -dc " + page + " | groff -man -ww -Tutf8 2>&1 >/dev/null", &warnings), 0)
        << warnings;
    EXPECT_EQ(warnings, "");
    ASSERT_EQ(run("gzip -dc " + page + " | groff -man -Tascii -P-cbou", &text), 0) << text;
    EXPECT_NE(text.find("BARCOS(6)"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("barcos ") + BARCOS_VERSION), std::string::npos)
        << "not the version being built";
    for (const char* option : {"--fps", "--close-button", "--escape-once", "--help", "--version"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    // And every option the program's own help lists, so that a new one is
    // not left out.
    std::string help;
    EXPECT_EQ(run(quote(std::string(BARCOS_BUILD_DIR) + "/barcos") + " --help", &help), 0) << help;
    std::istringstream help_lines(help);
    for (std::string l, option; std::getline(help_lines, l);)
        if (std::istringstream(l) >> option && option.starts_with("--")) {
            EXPECT_NE(text.find(option), std::string::npos) << option << " is not in the page";
            // ... as an entry of its own, at the margin of entries, not run
            // into the paragraph before it.
            const std::size_t options = text.find("\nOPTIONS\n"), end = text.find("\nCONFIGURATION\n");
            const std::size_t at = text.find("\n       " + option, options);
            EXPECT_TRUE(options != std::string::npos && at != std::string::npos && at < end)
                << option << " starts no entry of OPTIONS";
        }
    // Words run together (a macro given a sentence as one argument, say)
    // show as one long word; only a path may be that long.
    std::istringstream words(text);
    for (std::string w; words >> w;)
        EXPECT_TRUE(w.size() <= 40 || w.find('/') != std::string::npos)
            << "a run-together word in the page: " << w;
    const size_t statuses = text.find("EXIT STATUS");
    ASSERT_NE(statuses, std::string::npos);
    for (const char* status : {"\n       0 ", "\n       1 ", "\n       2 ", "\n       255 ",
                               "SIGINT", "SIGTERM", "SIGHUP"})
        EXPECT_NE(text.find(status, statuses), std::string::npos) << status;
}

TEST_F(InstalledFiles, MetadataValidatesPedanticallyAndNamesTheEntryAndThisRelease)
{
    const fs::path file = installed(kMetainfo);
    std::string out;
    EXPECT_EQ(run("appstreamcli validate --no-net --pedantic " + quote(file.string()), &out), 0)
        << out;
    // Any remark, down to a pedantic one, is a line of its own "X: ...".
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        EXPECT_FALSE(l.size() > 2 && l[1] == ':' && l[2] == ' ') << out;

    const std::string xml = read_file(file);
    const std::string id = file.filename().string().substr(0, file.filename().string().find(".metainfo"));
    EXPECT_NE(xml.find("<id>" + id + "</id>"), std::string::npos) << "the file is not named by its id";
    EXPECT_TRUE(std::none_of(id.begin(), id.end(), [](char c) { return std::isupper(c); })) << id;
    const std::string launchable = "<launchable type=\"desktop-id\">";
    const size_t at = xml.find(launchable);
    ASSERT_NE(at, std::string::npos);
    const std::string desktop_id =
        xml.substr(at + launchable.size(), xml.find('<', at + launchable.size()) - at - launchable.size());
    EXPECT_TRUE(fs::exists(installed("share/applications/" + desktop_id))) << desktop_id;
    // The newest release comes first.
    const size_t release = xml.find("<release ");
    ASSERT_NE(release, std::string::npos);
    EXPECT_EQ(xml.find(std::string("version=\"") + BARCOS_VERSION + "\"", release),
              xml.find("version=\"", release));
}

TEST_F(InstalledFiles, ChangelogOpensWithTheVersionBeingBuilt)
{
    const fs::path plain = fs::path(tmp.path()) / "changelog";
    std::string out;
    ASSERT_EQ(run("gzip -dc " + quote(installed("share/doc/barcos/changelog.gz").string()) + " > " +
                      quote(plain.string()),
                  &out),
              0)
        << out;
    ASSERT_EQ(run("dpkg-parsechangelog -l " + quote(plain.string()) + " -S Version", &out), 0) << out;
    EXPECT_EQ(out, std::string(BARCOS_VERSION) + "\n");
}

// ---------------------------------------------------------------------------

class InstalledCommand : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        // Installed once, then moved as a whole: the command must find its
        // parts relative to itself, through paths with spaces.
        const fs::path first = fs::path(tmp.path()) / "first place";
        // The games layout is /usr's, so it is staged there first.
        const bool games = layout().command == kGames.command;
        if (games)
            install("/usr", first.string());
        else
            install(first);
        ASSERT_FALSE(HasFatalFailure());
        prefix = fs::path(tmp.path()) / "moved here" / "a game's home";
        fs::create_directories(prefix.parent_path());
        fs::rename(games ? first / "usr" : first, prefix);
        elsewhere = fs::path(tmp.path()) / "some other dir";
        fs::create_directories(elsewhere);
        xmessage_dir = fs::path(tmp.path()) / "fake bin";
        fs::create_directories(xmessage_dir);
        xharness::write_fake_xmessage(xmessage_dir);
    }

    const Layout& layout() const { return GetParam(); }

    // Starts the game the way the desktop entry does: its command line, with
    // the command found by name on PATH, in bin (the prefix's own by default).
    xharness::ProgramOptions by_name(const fs::path& bin = {}) const
    {
        xharness::ProgramOptions o;
        o.executable = "/bin/sh";
        o.args = {"-c", "exec " + entry_value(read_file(prefix / kDesktopEntry), "Exec")};
        o.workdir = elsewhere;
        o.path_prefix = (bin.empty() ? (prefix / layout().command).parent_path() : bin).string() +
                        ":" + xmessage_dir.string();
        // The desktop entry's --modern follows the locale: Portuguese here,
        // as the pictures compared are.
        o.env = {"ASAN_OPTIONS=detect_leaks=0", "LANG=pt_BR.UTF-8"};
        o.no_terminal = true;
        return o;
    }

    TempDir tmp{"barcos-install"};
    fs::path prefix, elsewhere, xmessage_dir;
};

// The window's class as xprop shows it: WM_CLASS(STRING) = "instance", "class".
std::string window_class(const xharness::Xvfb& server, const xharness::Window& window)
{
    std::string wm_class;
    if (run("DISPLAY=" + server.display() + " xprop -id " + std::to_string(window.id()) +
                " WM_CLASS",
            &wm_class) != 0)
        return "(xprop failed: " + wm_class + ")";
    const size_t end = wm_class.rfind('"');
    const size_t start = end == std::string::npos || end == 0 ? end : wm_class.rfind('"', end - 1);
    if (start == std::string::npos)
        return "(no class: " + wm_class + ")";
    return wm_class.substr(start + 1, end - start - 1);
}

// The share of an icon's pixels near a colour (a 24-bit server: 0xRRGGBB).
double icon_share(const WindowIcon& icon, const Rgb& c)
{
    long n = 0;
    for (unsigned long p : icon.px)
        n += std::abs(int(p >> 16 & 255) - c.r) + std::abs(int(p >> 8 & 255) - c.g) +
                 std::abs(int(p & 255) - c.b) <=
             24;
    return icon.px.empty() ? 0 : double(n) / icon.px.size();
}

// With no option the window keeps the library's class and icon; --modern
// gives it the game's.
TEST_F(InstalledFiles, ModernGivesTheWindowTheGamesClassAndIcon)
{
    for (const bool modern : {false, true}) {
        SCOPED_TRACE(modern ? "barcos --modern" : "barcos");
        xharness::Xvfb server;
        ASSERT_TRUE(server.ok());
        xharness::ProgramOptions o;
        o.executable = installed(kPlain.command).string();
        if (modern)
            o.args = {"--modern"};
        o.env = {"ASAN_OPTIONS=detect_leaks=0"};
        xharness::Program game(server, o);
        auto window = xharness::Window::find(server);
        ASSERT_TRUE(window) << game.stderr_text();
        EXPECT_EQ(window_class(server, *window), modern ? "Barcos" : "Allegro");
        const WindowIcon icon = read_window_icon(server.display(), window->id());
        if (modern) {
            EXPECT_EQ(icon.w, 48u);
            EXPECT_EQ(icon.h, 48u);
            for (const BoatColours* player : {&kPlayer1, &kPlayer2})
                EXPECT_GT(icon_share(icon, player->hull), 0.01) << "player " << player->number;
        } else {
            EXPECT_LT(icon_share(icon, kPlayer1.hull) + icon_share(icon, kPlayer2.hull), 0.01);
        }
        game.kill();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, InstalledCommand, ::testing::Values(kPlain, kGames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(InstalledCommand, ReachesTheRootMenuFromAnotherDirectoryThroughALinkAndExitsWithZero)
{
    std::vector<bool> transparent;
    // The desktop entry starts the game with races: their menu of four options.
    const Picture background =
        load_picture(prefix / (layout().images() + "Menuregata.bmp"), &transparent);
    ASSERT_FALSE(background.empty());

    // Through a link to the command, as in a personal bin directory.
    const fs::path links = fs::path(tmp.path()) / "my bin";
    fs::create_directories(links);
    fs::create_symlink(prefix / layout().command, links / "barcos");

    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());
    // The library's move of the pointer is recorded, and later ones held,
    // as in the end-to-end sessions: none may take the pointer, and with it
    // the keys, away from the window after the test has put it there.
    const TempDir warp_dir{"barcos-install-warps"};
    const xharness::PointerWarps warps(warp_dir.path());
    xharness::ProgramOptions options = by_name(links);
    options.env = warps.env();
    options.env.push_back("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
    options.env.push_back("LANG=pt_BR.UTF-8");
    xharness::Program game(server, options);
    auto window = xharness::Window::find(server);
    ASSERT_TRUE(window) << game.stderr_text();
    warps.first(20s);
    ASSERT_TRUE(warps.hold(20s)) << "a move of the pointer by the library never finished";

    // The class a dock matches the window to the desktop entry by.
    EXPECT_EQ(window_class(server, *window),
              entry_value(read_file(prefix / kDesktopEntry), "StartupWMClass"));

    window->focus();
    Picture last;
    bool menu = false;
    window->wait_for(
        [&](const Picture& p) {
            menu = shows_root_menu(p, background, transparent);
            return menu || !game.running();
        },
        20s, &last);
    if (!menu)
        xharness::save_png(last, (fs::path(BARCOS_BUILD_DIR) / "install_test_last.png").string());
    ASSERT_TRUE(menu) << "the root menu never showed; last picture in install_test_last.png\n"
                      << game.stderr_text();

    window->hold_key(XK_Escape);
    const auto status = game.wait(10s);
    ASSERT_TRUE(status) << "still running after Escape";
    EXPECT_TRUE(status->exited) << status->describe();
    EXPECT_EQ(status->code, 0) << status->describe() << "\n" << game.stderr_text();
    EXPECT_EQ(read_file(xmessage_dir / "xmessage.log"), "");
}

// Relative paths are the player's: read and written in the folder the
// command was started from, never in the game's data folder.
TEST_P(InstalledCommand, ReadsAndWritesRelativePathsInThePlayersFolder)
{
    const fs::path command = prefix / layout().command;
    fs::create_directories(elsewhere / "rec");
    fs::copy_file(fs::path(BARCOS_SOURCE_DIR) / "tests/replays/close_button.rec",
                  elsewhere / "rec/s1.rec");
    {
        std::ofstream cfg(elsewhere / "my.cfg");
        cfg << "[options]\nfps = 42\n";
    }
    const std::string here = "cd " + quote(elsewhere.string()) + " && " + quote(command.string());
    std::string out;
    EXPECT_EQ(run(here + " --verify rec/s1.rec", &out), 0) << out;
    EXPECT_EQ(out.rfind("verified ", 0), 0u) << out;
    EXPECT_EQ(run(here + " --config my.cfg --print-config", &out), 0) << out;
    EXPECT_NE(out.find("fps = 42\n"), std::string::npos) << out;
    // ... and says which file it read.
    EXPECT_NE(out.find("\n# read from my.cfg\n"), std::string::npos) << out;

    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());
    xharness::ProgramOptions o = by_name();
    o.executable = command.string();
    o.args = {"--record", "mine.rec", "--no-config"};
    xharness::Program game(server, o);
    auto window = xharness::Window::find(server);
    ASSERT_TRUE(window) << game.stderr_text();
    window->focus();
    // Escape in the root menu ends the program, once the game has begun.
    const auto status = xharness::press_until_exit(*window, game, XK_Escape);
    ASSERT_TRUE(status) << "still running after Escape";
    EXPECT_EQ(status->code, 0) << status->describe() << "\n" << game.stderr_text();
    EXPECT_TRUE(fs::exists(elsewhere / "mine.rec")) << game.stderr_text();
    EXPECT_FALSE(fs::exists(prefix / layout().data / "mine.rec"));
    EXPECT_EQ(run(here + " --verify mine.rec", &out), 0) << out;
}

// The effects are data like the pictures: the installed command plays them
// from its data folder, started from any folder, and never reads a folder's
// own Arquivos/Sons. What it plays lands in a file through ALSA's file
// plug-in, the default device of the test's own home.
TEST_P(InstalledCommand, PlaysItsSoundsFromAnyFolder)
{
    const TempDir home{"barcos-install-alsa"};
    const std::string device = home.path() + "/device.raw";
    std::ofstream(home.path() + "/.asoundrc") << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \""
                                              << device << "\"\n  format \"raw\"\n}\n"
                                              << "ctl.!default {\n  type hw\n  card 0\n}\n";
    // A decoy that the working folder offers in place of an effect.
    fs::create_directories(elsewhere / "Arquivos/Sons");
    std::ofstream(elsewhere / "Arquivos/Sons/cursor.wav") << "not a sound";

    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());
    xharness::ProgramOptions o = by_name();
    o.executable = (prefix / layout().command).string();
    o.args = {"--sound", "--no-config"};
    o.env.push_back("HOME=" + home.path());
    xharness::Program game(server, o);
    auto window = xharness::Window::find(server);
    ASSERT_TRUE(window) << game.stderr_text();
    window->focus();
    // Down moves the menu's cursor, with its sound: press it until some of
    // the device's words differ from its silence (the first word).
    auto sounded = [&] {
        std::ifstream f(device, std::ios::binary);
        const std::string b{std::istreambuf_iterator<char>(f), {}};
        for (std::size_t i = 2; i + 1 < b.size(); i += 2)
            if (b[i] != b[0] || b[i + 1] != b[1])
                return true;
        return false;
    };
    bool heard = false;
    for (int i = 0; i < 15 && !heard && game.running(); ++i) {
        window->hold_key(XK_Down, std::chrono::milliseconds(100));
        for (int k = 0; k < 10 && !(heard = sounded()); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the mixer writes on its own thread
    }
    EXPECT_TRUE(heard) << "no sound reached the device\n" << game.stderr_text();
    game.kill();
    EXPECT_EQ(game.stderr_text().find("Sons"), std::string::npos) << game.stderr_text();
}

TEST_P(InstalledCommand, PassesTheGamesFailureStatusThrough)
{
    // Without its root-menu picture the game stops before the menu with a
    // message; the command must end with the program's own status.
    fs::remove(prefix / (layout().images() + "Menuraiz.bmp"));
    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());

    xharness::ProgramOptions direct = by_name();
    direct.executable = (prefix / "libexec/barcos/barcos").string();
    direct.args = {};
    direct.workdir = (prefix / layout().data).string();
    xharness::Program program(server, direct);
    const auto expected = program.wait(20s);
    ASSERT_TRUE(expected && expected->exited) << (expected ? expected->describe() : "still running");
    ASSERT_NE(expected->code, 0);

    xharness::Program command(server, by_name());
    const auto status = command.wait(20s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(status->exited) << status->describe();
    EXPECT_EQ(status->code, expected->code) << command.stderr_text();
    EXPECT_NE(read_file(xmessage_dir / "xmessage.log").find("Menuraiz.bmp"), std::string::npos)
        << read_file(xmessage_dir / "xmessage.log");
}

// ---------------------------------------------------------------------------

// Builds the Debian package from the build tree into tmp.
// The package is built once for every test of it (ctest runs each in a
// process of its own): the first builds it under a lock, the others take it
// while it is newer than the program it packs.
fs::path package_once()
{
    const fs::path dir = fs::path(BARCOS_BUILD_DIR) / "deb-for-tests";
    fs::create_directories(dir);
    const int lock = open((dir / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0)
        return {};
    auto built = [&] {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".deb")
                return e.path();
        return fs::path();
    };
    fs::path deb = built();
    const fs::path program = fs::path(BARCOS_BUILD_DIR) / "barcos";
    if (!deb.empty() && fs::last_write_time(deb) < fs::last_write_time(program)) {
        fs::remove(deb);
        deb.clear();
    }
    if (deb.empty()) {
        std::string out;
        if (run(quote(BARCOS_CPACK) + " -G DEB --config " +
                    quote(std::string(BARCOS_BUILD_DIR) + "/CPackConfig.cmake") + " -B " + quote(dir.string()),
                &out) == 0)
            deb = built();
        else
            std::fprintf(stderr, "%s", out.c_str());
    }
    close(lock);
    return deb;
}

class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        deb = package_once();
        ASSERT_FALSE(deb.empty()) << "cpack made no package";
    }

    // Its files, unpacked below root as they would be below /.
    void unpack()
    {
        std::string out;
        ASSERT_EQ(run("dpkg-deb -x " + quote(deb.string()) + " " + quote(root.string()), &out), 0)
            << out;
    }

    TempDir tmp{"barcos-deb"};
    fs::path deb;
    fs::path root = fs::path(tmp.path()) / "root";
};

TEST_F(DebianPackage, HoldsTheGameInTheGamesLayoutAndDependsOnTheAllegroRuntime)
{
    auto field = [&](const char* name) {
        std::string v;
        EXPECT_EQ(run("dpkg-deb -f " + quote(deb.string()) + " " + name, &v), 0) << v;
        while (!v.empty() && v.back() == '\n')
            v.pop_back();
        return v;
    };
    EXPECT_EQ(field("Package"), "barcos");
    EXPECT_EQ(field("Version"), BARCOS_VERSION);
    EXPECT_EQ(field("Section"), "games");
    std::string arch;
    run("dpkg --print-architecture", &arch);
    EXPECT_EQ(field("Architecture") + "\n", arch);
    const std::string depends = field("Depends");
    EXPECT_NE((", " + depends).find(", liballegro4.4 ("), std::string::npos) << depends;
    EXPECT_NE((", " + depends).find(", libc6 ("), std::string::npos) << depends;
    // Network play's library.
    EXPECT_NE((", " + depends + ",").find(", libenet7,"), std::string::npos) << depends;

    // The contents: the whole game below /usr, and nothing else.
    unpack();
    ASSERT_FALSE(HasFatalFailure());
    for (const std::string& f : files_below(root))
        EXPECT_TRUE(f.starts_with("usr/")) << "outside /usr: " << f;
    expect_complete_tree(files_below(root / "usr"), kGames);
    EXPECT_TRUE(executable(root / "usr" / kGames.command));
    EXPECT_TRUE(executable(root / "usr/libexec/barcos/barcos"));
    std::string listing;
    ASSERT_EQ(run("dpkg-deb -c " + quote(deb.string()), &listing), 0);
    std::istringstream lines(listing);
    for (std::string l; std::getline(lines, l);)
        EXPECT_NE(l.find(" root/root "), std::string::npos) << "not owned by root: " << l;
}

TEST_F(DebianPackage, LintianFindsNoErrorOrWarning)
{
    std::string out;
    run("lintian " + quote(deb.string()), &out);
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        EXPECT_FALSE(l.starts_with("E: ") || l.starts_with("W: ")) << l;
    EXPECT_EQ(out.find("lintian: not found"), std::string::npos) << out;
}

TEST_F(DebianPackage, CommandInUsrGamesPrintsItsHelpWithNoDisplay)
{
    unpack();
    ASSERT_FALSE(HasFatalFailure());
    std::string out;
    EXPECT_EQ(run("env -u DISPLAY " + quote((root / "usr" / kGames.command).string()) + " --help",
                  &out),
              0)
        << out;
    EXPECT_NE(out.find("--fps"), std::string::npos) << out;
}

// ---------------------------------------------------------------------------

// The package names of one of scripts/packages-*.
std::set<std::string> package_list(const char* name)
{
    std::set<std::string> names;
    std::istringstream in(read_file(fs::path(BARCOS_SOURCE_DIR) / "scripts" / name));
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l.substr(0, l.find('#')));
        for (std::string w; words >> w;)
            names.insert(w);
    }
    return names;
}

// scripts/setup against a stand-in package manager: what it asks to install
// on a machine that has the given packages.
std::set<std::string> setup_asks_for(const std::string& argument,
                                     const std::set<std::string>& installed)
{
    TempDir tmp("barcos-setup");
    const fs::path bin = tmp.path();
    {
        std::ofstream(bin / "installed") << [&] {
            std::string s;
            for (const std::string& p : installed)
                s += p + "\n";
            return s;
        }();
        std::ofstream(bin / "dpkg-query")
            << "#!/bin/sh\nfor a; do p=$a; done\n"
               "grep -qx \"$p\" \"$(dirname \"$0\")/installed\" && printf 'install ok installed'\n"
               "exit 0\n";
        std::ofstream(bin / "apt-get") << "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/apt.log\"\n";
        std::ofstream(bin / "sudo") << "#!/bin/sh\nexec \"$@\"\n";
    }
    for (const char* f : {"dpkg-query", "apt-get", "sudo"})
        fs::permissions(bin / f, fs::perms::owner_all);
    std::string out;
    EXPECT_EQ(run("PATH=" + quote(bin.string()) + ":\"$PATH\" " +
                      quote(std::string(BARCOS_SOURCE_DIR) + "/scripts/setup") + " " + argument,
                  &out),
              0)
        << out;
    std::set<std::string> asked;
    std::istringstream log(read_file(bin / "apt.log"));
    for (std::string l; std::getline(log, l);) {
        if (l == "update")
            continue;
        std::istringstream words(l);
        for (std::string w; words >> w;)
            if (!w.starts_with("-") && w != "install")
                asked.insert(w);
    }
    return asked;
}

TEST(Setup, PlayingAsksOnlyForWhatBuildingAndPlayingNeedAndTestingForBoth)
{
    const std::set<std::string> play = package_list("packages-play");
    const std::set<std::string> test = package_list("packages-test");
    ASSERT_FALSE(play.empty());
    ASSERT_FALSE(test.empty());
    for (const char* tool : {"libgtest-dev", "clang", "valgrind", "xvfb", "lintian"})
        EXPECT_TRUE(test.count(tool) && !play.count(tool)) << tool;

    EXPECT_EQ(setup_asks_for("--play", {}), play);
    std::set<std::string> both = play;
    both.insert(test.begin(), test.end());
    EXPECT_EQ(setup_asks_for("", {}), both);
    // Run again once a list is there, it asks for nothing more.
    EXPECT_EQ(setup_asks_for("--play", play), std::set<std::string>{});
    const std::set<std::string> one_missing = [&] {
        std::set<std::string> s = both;
        s.erase("cmake");
        return s;
    }();
    EXPECT_EQ(setup_asks_for("", one_missing), std::set<std::string>{"cmake"});
}

} // namespace
