// The real program's sound, heard through an ALSA device of the test's own:
// the default device is the file plug-in over the null device, so what the
// library's mixer plays lands in a file. Silence is one value over and over;
// an effect is many. How soon an effect follows its event is measured in
// bench/, not here: these tests only order the two.
#include <X11/keysym.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/session.h"

namespace e2e {
namespace {

// An ALSA configuration in a home of its own. The control device is named
// too: without it the sound library prints its own lines at every start.
class Device {
public:
    explicit Device(const std::string& pcm = "")
    {
        std::ofstream(dir_.path() + "/.asoundrc")
            << (pcm.empty() ? "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                  file_ + "\"\n  format \"raw\"\n}\n"
                            : pcm)
            << "ctl.!default {\n  type hw\n  card 0\n}\n";
    }
    std::vector<std::string> env() const { return {"HOME=" + dir_.path()}; }
    bool exists() const
    {
        struct stat st;
        return stat(file_.c_str(), &st) == 0;
    }
    // What the device has received so far, as 16-bit words.
    std::vector<std::uint16_t> words() const
    {
        std::ifstream f(file_, std::ios::binary);
        const std::vector<char> b{std::istreambuf_iterator<char>(f), {}};
        std::vector<std::uint16_t> w(b.size() / 2);
        std::memcpy(w.data(), b.data(), w.size() * 2);
        return w;
    }
    std::size_t size() const { return words().size(); }

    // Once the device has received `least` words, within the timeout.
    bool wait_for(std::size_t least, milliseconds timeout = appear) const
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (size() < least)
            if (std::chrono::steady_clock::now() > end)
                return false;
            else
                std::this_thread::sleep_for(20ms); // a poll of the device's file
        return true;
    }

private:
    xharness::TempDir dir_{"barcos-alsa"};
    std::string file_ = dir_.path() + "/device.raw";
};

// The runs of sound in words [from, to): stretches of values other than
// the silence (the file's first value), apart by more than `gap` words.
int bursts(const std::vector<std::uint16_t>& w, std::size_t from, std::size_t to,
           std::size_t gap = 4000)
{
    int n = 0;
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = from; i < std::min(to, w.size()); ++i)
        if (w[i] != w[0]) {
            if (!any || i - last > gap)
                ++n;
            any = true;
            last = i;
        }
    return n;
}

// Once sound past word `from` has reached the device, within the timeout.
testing::AssertionResult sounds_after(const Device& d, std::size_t from, const char* what)
{
    const auto end = std::chrono::steady_clock::now() + appear;
    while (std::chrono::steady_clock::now() < end) {
        const auto w = d.words();
        if (bursts(w, from, w.size()) > 0)
            return testing::AssertionSuccess();
        std::this_thread::sleep_for(20ms); // a poll of the device's file
    }
    return testing::AssertionFailure() << "no sound reached the device after " << what << " ("
                                       << d.size() << " words, the first " << from
                                       << " before it)";
}

// A little of the device's stream, so that it has started and been silent.
constexpr std::size_t some = 8000;

TEST(Sound, AChoiceSoundsAfterItAndNothingBefore)
{
    Device d;
    Session s(24, {"--sound"}, {}, d.env());
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(d.wait_for(some)) << "the device received nothing";
    const std::size_t before = d.size();
    EXPECT_EQ(bursts(d.words(), 0, before), 0) << "sound before any event";
    ASSERT_TRUE(s.shows_game(p1_start, p2_start, "the game chosen", nullptr,
                             s.pressing(XK_Return)));
    EXPECT_TRUE(sounds_after(d, before, "Enter on option 1"));
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
    EXPECT_EQ(s.program().stderr_text(), "");
}

// Right turns player 1 (one effect) and drives it, at 20 passes a second,
// for 22 pixels until it is blocked by player 2 at x 273: a second effect,
// whose sound comes after the last picture that showed the boats apart.
TEST(Sound, ABlockedBoatSoundsOnceTheBoatsTouch)
{
    Device d;
    Session s(24, {"--sound", "--fps", "20"}, {}, d.env());
    ASSERT_TRUE(s.in_game());
    // The choice's effect, played out: an effect's end has no event, and
    // none lasts a second.
    std::this_thread::sleep_for(1s);
    const std::size_t start = d.size();
    std::size_t apart = 0;
    int x = 0;
    s.window().key_down(XK_Right);
    const auto end = std::chrono::steady_clock::now() + appear;
    while (x != 273 && std::chrono::steady_clock::now() < end) {
        const std::size_t heard = d.size();
        const auto b = find_boat(s, s.window().grab(), 1, right_frame, true, 306, 251, 273);
        if (b && b->x < 273)
            apart = heard;
        x = b ? b->x : x;
    }
    ASSERT_EQ(x, 273) << "player 1 never reached player 2";
    ASSERT_GT(apart, start) << "no picture showed the boats apart after the turn";
    EXPECT_EQ(bursts(d.words(), start, apart), 1) << "the turn's, and nothing else, before the contact";
    EXPECT_TRUE(sounds_after(d, apart, "the boats touched"));
    // Held against the other boat: one contact, one effect, played out
    // half a second later.
    std::this_thread::sleep_for(500ms); // the effect's end has no event
    const std::size_t played = d.size();
    std::this_thread::sleep_for(500ms); // nor has a second effect that must not come
    const auto w = d.words();
    EXPECT_EQ(bursts(w, apart, w.size()), 1);
    EXPECT_EQ(bursts(w, played, w.size()), 0) << "sound goes on while the boats stay in contact";
    s.window().key_up(XK_Right);
}

// A race chosen: the choice with the count-down's first step, its second and
// third a second apart, then the start: four separate sounds.
TEST(Sound, ARaceCountsDownAndStarts)
{
    Device d;
    Session s(24, {"--sound", "--regatta"}, {}, d.env());
    ASSERT_TRUE(s.on_menu());
    ASSERT_TRUE(d.wait_for(some));
    const std::size_t before = d.size();
    s.press(XK_Return);
    const auto end = std::chrono::steady_clock::now() + appear;
    int heard = 0;
    while (heard < 4 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100ms); // a poll of the device's file
        const auto w = d.words();
        heard = bursts(w, before, w.size());
    }
    EXPECT_EQ(heard, 4) << "sounds after Enter on a race";
    EXPECT_EQ(bursts(d.words(), 0, before), 0);
}

// A session recorded with the sound on verifies with nothing heard: the
// sound changes nothing the game decides, and --verify opens no device.
TEST(Sound, ASessionRecordedWithItVerifiesSilent)
{
    xharness::TempDir dir("barcos-rec");
    const std::string path = dir.path() + "/session.rec";
    {
        Device d;
        Session s(24, {"--sound", "--record", path, "--fps", "200"}, {}, d.env());
        ASSERT_TRUE(s.in_game());
        s.window().hold_key(XK_Right, 500ms); // a turn and a contact
        EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
        const auto w = d.words();
        EXPECT_GT(bursts(w, 0, w.size()), 0) << "nothing was heard while recording";
    }
    Device quiet;
    const std::string command = "cd '" + xharness::run_directory() + "' && env -u DISPLAY " +
                                quiet.env()[0] + " '" + xharness::default_program() +
                                "' --verify '" + path + "' 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(out.rfind("verified ", 0), 0u) << out;
    EXPECT_FALSE(quiet.exists()) << "--verify opened the sound device";
}

// No sound, a silent one, and a device that does not exist: the game runs
// and ends as ever.
TEST(Sound, WithoutTheOptionTheDeviceIsNeverOpened)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--modern", "--no-sound"}}) {
        Device d;
        // --modern follows the locale: Portuguese, as the pictures compared are.
        std::vector<std::string> env = d.env();
        env.push_back("LANG=pt_BR.UTF-8");
        Session s(24, args, {}, env);
        ASSERT_TRUE(s.in_game());
        std::this_thread::sleep_for(500ms); // some passes of the game, with their sounds: no event counts them
        EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
        EXPECT_FALSE(d.exists()) << testing::PrintToString(args);
    }
}

TEST(Sound, VolumeZeroIsSilence)
{
    Device d;
    Session s(24, {"--sound", "--volume", "0"}, {}, d.env());
    ASSERT_TRUE(s.in_game());
    std::this_thread::sleep_for(1s); // a silence must last: no event says it did
    ASSERT_TRUE(d.wait_for(some));
    const auto w = d.words();
    EXPECT_EQ(bursts(w, 0, w.size()), 0);
}

TEST(Sound, NoDeviceIsOneLineAndASilentGame)
{
    Device d("pcm.!default {\n  type hw\n  card 9\n}\n");
    Session s(24, {"--sound"}, {}, d.env());
    ASSERT_TRUE(s.in_game());
    EXPECT_TRUE(s.exits_with(0, appear, s.tapping(XK_Escape)));
    const std::string err = s.program().stderr_text();
    EXPECT_EQ(err.rfind("barcos: no sound (", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
} // namespace e2e
