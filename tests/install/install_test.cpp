// The game as a desktop user gets it: installed into a prefix, started by its
// command from anywhere, and packaged for Debian.
#include "xharness.h"

#include <allegro.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
                                            "Menuraiz.bmp", "Menucreditos.bmp"};
const std::string kImages = "share/barcos/Arquivos/Imagens/";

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
// whole game and nothing that belongs to anyone else.
void expect_complete_tree(const std::set<std::string>& files)
{
    for (const char* f : {"bin/barcos", "libexec/barcos/barcos", "share/applications/barcos.desktop",
                          "share/doc/barcos/README.md"})
        EXPECT_TRUE(files.count(f)) << "missing " << f;
    for (const std::string& p : kPictures)
        EXPECT_TRUE(files.count(kImages + p)) << "missing picture " << p;
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string& f) {
        return f.starts_with("share/icons/hicolor/") && f.ends_with("/apps/barcos.png");
    })) << "no icon";
    const std::vector<std::string> ours = {"bin/barcos", "libexec/barcos/", "share/barcos/",
                                           "share/applications/barcos.desktop",
                                           "share/icons/hicolor/", "share/doc/barcos/"};
    for (const std::string& f : files)
        EXPECT_TRUE(std::any_of(ours.begin(), ours.end(), [&](const std::string& o) {
            return f.starts_with(o);
        })) << "stray file " << f;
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
               const bool cursor = x >= 153 && x <= 263 && y >= 275 && y <= 314;
               const bool pointer = x >= 780 && y >= 580;
               return !cursor && !pointer &&
                      !transparent[static_cast<size_t>(y) * background.width + x];
           }) == 0;
}

// ---------------------------------------------------------------------------

TEST(InstallTree, PrefixWithSpacesHoldsTheWholeGameAndNothingElse)
{
    TempDir tmp("barcos-install");
    const fs::path prefix = fs::path(tmp.path()) / "my games" / "bar cos";
    install(prefix);

    // Nothing was written beside the prefix.
    for (const std::string& f : files_below(tmp.path()))
        EXPECT_TRUE(f.starts_with("my games/bar cos/")) << "written outside the prefix: " << f;

    expect_complete_tree(files_below(prefix));
    EXPECT_TRUE(executable(prefix / "bin/barcos"));
    EXPECT_TRUE(executable(prefix / "libexec/barcos/barcos"));
    for (const std::string& p : kPictures)
        EXPECT_EQ(read_file(prefix / (kImages + p)),
                  read_file(fs::path(BARCOS_BUILD_DIR) / "Arquivos/Imagens" / p))
            << p << " differs from the built picture";
    EXPECT_EQ(read_file(prefix / "share/doc/barcos/README.md"),
              read_file(fs::path(BARCOS_SOURCE_DIR) / "README.md"));
}

TEST(InstallTree, IconsAreRgbaPngsOfTheirFoldersSize)
{
    TempDir tmp("barcos-install");
    install(tmp.path());
    int icons = 0;
    for (const auto& e : fs::directory_iterator(fs::path(tmp.path()) / "share/icons/hicolor")) {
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

TEST(InstallTree, DestdirStagesBelowItselfWithARelocatableLauncher)
{
    TempDir tmp("barcos-install");
    const fs::path stage = fs::path(tmp.path()) / "stage";
    install("/opt/barcos game", stage.string());

    for (const std::string& f : files_below(stage))
        EXPECT_TRUE(f.starts_with("opt/barcos game/")) << "outside the staged prefix: " << f;
    expect_complete_tree(files_below(stage / "opt/barcos game"));
    // The launcher names no directory of the machine it was built or staged on.
    const std::string launcher = read_file(stage / "opt/barcos game/bin/barcos");
    EXPECT_EQ(launcher.find("/opt/"), std::string::npos) << launcher;
    EXPECT_EQ(launcher.find(tmp.path()), std::string::npos) << launcher;
    EXPECT_EQ(launcher.find(BARCOS_BUILD_DIR), std::string::npos) << launcher;
}

TEST(DesktopEntry, ValidatesAndStartsTheCommandWithTheInstalledIcon)
{
    TempDir tmp("barcos-install");
    install(tmp.path());
    const fs::path entry = fs::path(tmp.path()) / "share/applications/barcos.desktop";
    std::string out;
    EXPECT_EQ(run("desktop-file-validate " + quote(entry.string()), &out), 0) << out;
    EXPECT_EQ(out, "");

    std::set<std::string> lines;
    std::istringstream in(read_file(entry));
    for (std::string l; std::getline(in, l);)
        lines.insert(l);
    EXPECT_TRUE(lines.count("Type=Application"));
    EXPECT_TRUE(lines.count("Exec=barcos"));
    EXPECT_TRUE(lines.count("Terminal=false"));
    ASSERT_TRUE(lines.count("Icon=barcos"));
    EXPECT_TRUE(fs::exists(fs::path(tmp.path()) / "share/icons/hicolor/64x64/apps/barcos.png"));
    // The working directory is the launcher's business: a Path= key could not
    // follow a moved prefix.
    for (const std::string& l : lines)
        EXPECT_FALSE(l.starts_with("Path=")) << l;
}

// ---------------------------------------------------------------------------

class InstalledCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed once, then moved as a whole: the command must find its
        // parts relative to itself, through paths with spaces.
        const fs::path first = fs::path(tmp.path()) / "first place";
        install(first);
        ASSERT_FALSE(HasFatalFailure());
        prefix = fs::path(tmp.path()) / "moved here" / "a game's home";
        fs::create_directories(prefix.parent_path());
        fs::rename(first, prefix);
        elsewhere = fs::path(tmp.path()) / "some other dir";
        fs::create_directories(elsewhere);
        xmessage_dir = fs::path(tmp.path()) / "fake bin";
        fs::create_directories(xmessage_dir);
        xharness::write_fake_xmessage(xmessage_dir);
    }

    // Starts the game the way a desktop entry does: by its name on PATH,
    // found in bin (the prefix's own by default).
    xharness::ProgramOptions by_name(const fs::path& bin = {}) const
    {
        xharness::ProgramOptions o;
        o.executable = "/bin/sh";
        o.args = {"-c", "exec barcos"};
        o.workdir = elsewhere;
        o.path_prefix = (bin.empty() ? prefix / "bin" : bin).string() + ":" + xmessage_dir.string();
        o.env = {"ASAN_OPTIONS=detect_leaks=0"};
        return o;
    }

    TempDir tmp{"barcos-install"};
    fs::path prefix, elsewhere, xmessage_dir;
};

TEST_F(InstalledCommand, ReachesTheRootMenuFromAnotherDirectoryThroughALinkAndExitsWithZero)
{
    std::vector<bool> transparent;
    const Picture background = load_picture(prefix / (kImages + "Menuraiz.bmp"), &transparent);
    ASSERT_FALSE(background.empty());

    // Through a link to the command, as in a personal bin directory.
    const fs::path links = fs::path(tmp.path()) / "my bin";
    fs::create_directories(links);
    fs::create_symlink(prefix / "bin/barcos", links / "barcos");

    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());
    xharness::Program game(server, by_name(links));
    auto window = xharness::Window::find(server);
    ASSERT_TRUE(window) << game.stderr_text();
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

TEST_F(InstalledCommand, PassesTheGamesFailureStatusThrough)
{
    // Without its root-menu picture the game stops before the menu with a
    // message; the command must end with the program's own status.
    fs::remove(prefix / (kImages + "Menuraiz.bmp"));
    xharness::Xvfb server;
    ASSERT_TRUE(server.ok());

    xharness::ProgramOptions direct = by_name();
    direct.executable = (prefix / "libexec/barcos/barcos").string();
    direct.args = {};
    direct.workdir = (prefix / "share/barcos").string();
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

TEST(DebianPackage, HoldsTheGameBelowUsrAndDependsOnTheAllegroRuntime)
{
    TempDir tmp("barcos-deb");
    std::string out;
    ASSERT_EQ(run(quote(BARCOS_CPACK) + " -G DEB --config " +
                      quote(std::string(BARCOS_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                      quote(tmp.path()),
                  &out),
              0)
        << out;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(tmp.path()))
        if (e.path().extension() == ".deb")
            deb = e.path();
    ASSERT_FALSE(deb.empty()) << out;

    auto field = [&](const char* name) {
        std::string v;
        EXPECT_EQ(run("dpkg-deb -f " + quote(deb.string()) + " " + name, &v), 0) << v;
        while (!v.empty() && v.back() == '\n')
            v.pop_back();
        return v;
    };
    EXPECT_EQ(field("Package"), "barcos");
    std::string arch;
    run("dpkg --print-architecture", &arch);
    EXPECT_EQ(field("Architecture") + "\n", arch);
    const std::string depends = field("Depends");
    EXPECT_NE((", " + depends).find(", liballegro4.4 ("), std::string::npos) << depends;
    EXPECT_NE((", " + depends).find(", libc6 ("), std::string::npos) << depends;

    // The contents: the whole game below /usr, and nothing else.
    const fs::path root = fs::path(tmp.path()) / "root";
    ASSERT_EQ(run("dpkg-deb -x " + quote(deb.string()) + " " + quote(root.string()), &out), 0)
        << out;
    for (const std::string& f : files_below(root))
        EXPECT_TRUE(f.starts_with("usr/")) << "outside /usr: " << f;
    expect_complete_tree(files_below(root / "usr"));
    EXPECT_TRUE(executable(root / "usr/bin/barcos"));
    EXPECT_TRUE(executable(root / "usr/libexec/barcos/barcos"));
    std::string listing;
    ASSERT_EQ(run("dpkg-deb -c " + quote(deb.string()), &listing), 0);
    std::istringstream lines(listing);
    for (std::string l; std::getline(lines, l);)
        EXPECT_NE(l.find(" root/root "), std::string::npos) << "not owned by root: " << l;
}

} // namespace
