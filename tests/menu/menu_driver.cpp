/*
 * Replaces four Allegro calls for the test executable and turns what a loop does into a list of
 * events. play() sets the first input and points `active` at a local Driver; from then on blit()
 * and rest() hand each event to Driver::record(), which sets the input for the code that runs
 * next. Expected and recorded events are compared only after the loop has returned. Expected
 * pictures come from composed(), which draws them from a separate set of the fixture bitmaps that
 * World gives to the menu. Input, `active` and the logs are process-wide, so one play() must
 * finish before another starts.
 */
#include "menu_driver.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "Principal.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"
#include "common/headless.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;

std::uint32_t pink() { return makecol32(255, 0, 255); }
std::uint32_t sea_colour() { return makecol32(10, 60, 200); }

// The depth is fixed at 32 because _putpixel32 and picture_of() work on four-byte pixels. The
// caller owns the bitmap.
template <typename F> BITMAP* painted(int w, int h, F colour)
{
    BITMAP* b = create_bitmap_ex(32, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            _putpixel32(b, x, y, colour(x, y));
    return b;
}

bool inside(int x, int y, int x1, int y1, int x2, int y2)
{
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// The pictures the checks compose expected screens from.
struct Reference {
    BITMAP* root = make_root();
    BITMAP* credits = make_credits();
    BITMAP* cursor = make_cursor_sheet();
};

const Reference& reference()
{
    // Built on first use, not at program start, since creating bitmaps needs the library that
    // Headless::SetUp() starts.
    static const Reference r;
    return r;
}

// Per process: the library without a display, a memory screen, and a run
// directory holding the one picture Jogo loads itself.
class Headless : public ::testing::Environment {
public:
    void SetUp() override
    {
        start_headless(32);
        screen = create_bitmap(W, H);
        clear_bitmap(screen);

        std::string templ = (std::filesystem::temp_directory_path() / "menu-tests-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so `templ` is the real path only
        // after this call.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        std::filesystem::create_directories(dir / "Arquivos" / "Imagens");
        // The relative path given to save_bitmap below resolves inside the temporary directory
        // only after this change of directory.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        BITMAP* sea = painted(16, 1800, [](int, int) { return sea_colour(); });
        ASSERT_EQ(save_bitmap("Arquivos/Imagens/mar.bmp", sea, nullptr), 0);
        destroy_bitmap(sea);
    }

    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

private:
    std::filesystem::path dir;
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
[[maybe_unused]] auto* const headless = ::testing::AddGlobalTestEnvironment(new Headless);

// RTLD_NEXT skips this executable's own definition and finds the next one in load order, which is
// how a seam reaches the library function it hides. A missing symbol aborts, since there would be
// nothing to forward to.
template <typename T> T real(const char* name)
{
    static_assert(sizeof(T) == sizeof(void*));
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
        std::abort();
    T t;
    std::memcpy(&t, &f, sizeof f);
    return t;
}

Input held_now()
{
    return {.esc = key[KEY_ESC] != 0,
            .enter = key[KEY_ENTER] != 0,
            .up = key[KEY_UP] != 0,
            .down = key[KEY_DOWN] != 0,
            .x = mouse_x,
            .y = mouse_y,
            .b = mouse_b,
            .leave = saida_pedida()};
}

std::string describe(const Input& in)
{
    std::ostringstream s;
    s << "holding{";
    if (in.esc)
        s << " Esc";
    if (in.enter)
        s << " Enter";
    if (in.up)
        s << " Up";
    if (in.down)
        s << " Down";
    if (in.leave)
        s << " Leave";
    s << " pointer " << in.x << "," << in.y << " b" << in.b << " }";
    return s.str();
}

std::string describe(const Call& c)
{
    if (c.is_rest)
        return "rest(" + std::to_string(c.ms) + ") " + describe(c.held);
    return "copy of " + describe_picture(c.picture) + " " + describe(c.held);
}

std::string describe(const Expect& e)
{
    if (e.ms)
        return "rest(" + std::to_string(e.ms) + ")";
    return "copy of " + describe_picture(composed(e.look));
}

// The script the seams are following, if any.
struct Driver {
    const Script* script = nullptr;
    std::vector<Call> calls;

    // Steps pair with events by position: event 0 applies step 0's `then`. A step without `then`
    // leaves the input as it was, so a key stays down until a later step changes it. With a script
    // of two steps, the third event (i = 2) already holds Escape.
    void record(Call c)
    {
        calls.push_back(std::move(c));
        const std::size_t i = calls.size() - 1;
        if (i >= script->size())
            hold(kEsc);
        else if ((*script)[i].then)
            hold(*(*script)[i].then);
    }
};

// Null outside play(): copies then go unrecorded and rest() really sleeps.
Driver* active = nullptr;

} // namespace

// Null means no logging. The vector belongs to the test, which must reset this pointer before the
// vector goes away.
std::vector<BITMAP*>* destroyed_log = nullptr;
std::vector<ShowMouse> show_mouse_calls;

// ---- seams ---------------------------------------------------------------

extern "C" void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    static const auto next = real<void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int)>("blit");
    // The real copy always happens; only one that covers the full 800x600 screen from origin to
    // origin counts as an event.
    next(src, dst, sx, sy, dx, dy, w, h);
    if (active && dst == screen && sx == 0 && sy == 0 && dx == 0 && dy == 0 && w == W && h == H)
    {
        Call c;
        c.picture = picture_of(src);
        // Taken before record() changes the input, so the event keeps what was held when the loop
        // made the copy.
        c.held = held_now();
        active->record(std::move(c));
    }
}

extern "C" void rest(unsigned int ms)
{
    // Under a script the rest is recorded and returns at once, so scripted runs do not wait out
    // their rests.
    if (active) {
        Call c;
        c.is_rest = true;
        c.ms = ms;
        c.held = held_now();
        active->record(std::move(c));
        return;
    }
    static const auto next = real<void (*)(unsigned int)>("rest");
    next(ms);
}

extern "C" void show_mouse(BITMAP* bmp)
{
    // Not forwarded to the library. An events_before of 0 means the call came before the first
    // recorded event, or outside play().
    show_mouse_calls.push_back({bmp, active ? active->calls.size() : 0});
}

extern "C" void destroy_bitmap(BITMAP* bmp)
{
    if (destroyed_log)
        destroyed_log->push_back(bmp);
    static const auto next = real<void (*)(BITMAP*)>("destroy_bitmap");
    next(bmp);
}

// ---- fixture pictures ----------------------------------------------------

BITMAP* make_root()
{
    // Every pixel its own colour (blue never reaches 255), with a transparent
    // block low on the right.
    return painted(W, H, [](int x, int y) {
        // Pink (255, 0, 255) is Allegro's mask colour at this depth, so draw_sprite leaves these
        // pixels undrawn.
        if (inside(x, y, 600, 500, 700, 560))
            return pink();
        // Red and green hold the low bytes of x and y, blue the rest: (300, 260) gives 44, 4 and
        // 64 + 16 + 1 = 81. The highest blue is 192 + 32 + 1 = 225.
        return static_cast<std::uint32_t>(
            makecol32(x % 256, y % 256, 64 * (x / 256) + 16 * (y / 256) + 1));
    });
}

BITMAP* make_credits()
{
    // A constant blue of its own; transparent over option 2's cursor place
    // and over a strip of the root background.
    return painted(W, H, [](int x, int y) {
        // Option 2's cursor covers x 90-200, y 340-379, inside the first hole, so it shows through
        // the credits. The top strip tells credits over the root menu from credits over a blank
        // buffer.
        if (inside(x, y, 80, 330, 215, 390) || inside(x, y, 0, 0, 799, 9))
            return pink();
        return static_cast<std::uint32_t>(makecol32(255 - x % 256, (x + y) % 256, 230));
    });
}

BITMAP* make_cursor_sheet()
{
    // Inside the right frame every column and row differs and some pixels
    // are transparent; the rest of the sheet is plain green, so any other
    // rectangle shows.
    return painted(703, 359, [](int x, int y) {
        if (!inside(x, y, 348, 154, 701, 283))
            return static_cast<std::uint32_t>(makecol32(0, 255, 0));
        if ((x + y) % 37 < 6)
            return pink();
        const int u = x - 348;
        const int v = y - 154;
        // u reaches 353 and v 129, so green peaks at 129 + 120 = 249 and stays within a byte.
        return static_cast<std::uint32_t>(makecol32(u % 256, v + 120 * (u / 256), 250));
    });
}

// ---- the world -----------------------------------------------------------

namespace {

void prepare(Personagem& p, BITMAP* buffer, short x, int r, int g, int b)
{
    preparar_barco(p, painted(703, 359, [=](int, int) { return makecol32(r, g, b); }), buffer, x);
}

} // namespace

World::World()
{
    // Clears keys, mouse and any request to leave that an earlier test left behind.
    hold(Input{});
    // Must come before the getbuffer() calls, whose buffer the boats and the menu share.
    jogo.Inicializar();
    prepare(jogador, jogo.getbuffer(), 250, 200, 40, 40);
    prepare(jogador2, jogo.getbuffer(), 450, 40, 200, 40);
    menu.setbuffer(jogo.getbuffer());
    // Fresh bitmaps, because Menu destroys its images; handing it those of reference() would leave
    // composed() drawing from freed memory.
    menu.setfundoraiz(make_root());
    menu.setfundocreditos(make_credits());
    menu.setcursor(make_cursor_sheet());
    menu.setjogo(&jogo);
    jogo.setjogadores(&jogador, &jogador2);
}

// ---- driving -------------------------------------------------------------

void hold(const Input& in)
{
    key[KEY_ESC] = in.esc;
    key[KEY_ENTER] = in.enter;
    key[KEY_UP] = in.up;
    key[KEY_DOWN] = in.down;
    mouse_x = in.x;
    mouse_y = in.y;
    mouse_b = in.b;
    // Every call replaces the whole input, so one without `leave` also withdraws a request made
    // earlier.
    if (in.leave)
        pedir_saida();
    else
        esquecer_saida();
}

std::vector<Call> play(const Input& first, const Script& script,
                       const std::function<void()>& entry)
{
    Driver d;
    d.script = &script;
    hold(first);
    active = &d;
    entry();
    // `d` is local, so the seams must let go of it before play() returns.
    active = nullptr;
    hold(Input{});

    std::ostringstream got;
    for (std::size_t i = 0; i < d.calls.size(); ++i)
        got << "\n  " << i << ": " << describe(d.calls[i]);
    EXPECT_EQ(d.calls.size(), script.size()) << "events:" << got.str();
    // A wrong event count does not stop the check: the events both lists have are still compared,
    // which shows where the run first went astray.
    for (std::size_t i = 0; i < std::min(d.calls.size(), script.size()); ++i) {
        const Call& c = d.calls[i];
        const Expect& e = script[i].event;
        const bool ok = e.ms ? c.is_rest && c.ms == e.ms : !c.is_rest && matches(e.look, c.picture);
        EXPECT_TRUE(ok) << "event " << i << ": expected " << describe(e) << ", got "
                        << describe(c) << "\nevents:" << got.str();
    }
    return d.calls;
}

// ---- pictures ------------------------------------------------------------

std::vector<std::uint32_t> picture_of(BITMAP* bmp)
{
    // `bmp` must be 32-bit and at least 800x600, since each row is copied as 800 four-byte pixels.
    std::vector<std::uint32_t> p(static_cast<std::size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        std::memcpy(&p[static_cast<std::size_t>(y) * W], bmp->line[y], W * sizeof(std::uint32_t));
    return p;
}

const std::vector<std::uint32_t>& composed(const Look& look)
{
    // Cached per look; the sea has no composed picture and maps to blank.
    static std::vector<std::uint32_t> cache[2][4][2];
    // An empty entry has not been drawn yet. root_then_credits(2) uses cache[1][2][1]; `cursor`
    // must stay within 0 to 3.
    auto& p = cache[look.root][look.cursor][look.credits];
    if (p.empty()) {
        const Reference& r = reference();
        BITMAP* b = create_bitmap_ex(32, W, H);
        clear_bitmap(b);
        if (look.root)
            draw_sprite(b, r.root, 0, 0);
        if (look.cursor) {
            const Place at = kPlaces[look.cursor - 1];
            // Shrinks the 354x130 frame at (348, 154) of the sheet to 111x40, skipping its pink
            // pixels. Option 1 lands at kPlaces[0], (153, 275).
            masked_stretch_blit(r.cursor, b, 348, 154, 354, 130, at.x, at.y, 111, 40);
        }
        if (look.credits)
            draw_sprite(b, r.credits, 0, 0);
        p = picture_of(b);
        destroy_bitmap(b);
    }
    return p;
}

bool matches(const Look& look, const std::vector<std::uint32_t>& picture)
{
    // The sea fills the leftmost columns of every pass of the play loop.
    if (look.sea)
        return picture[0] == sea_colour() && picture[(H - 1) * W] == sea_colour();
    return picture == composed(look);
}

std::string describe_picture(const std::vector<std::uint32_t>& picture)
{
    if (matches(kSea, picture))
        return "the sea";
    if (picture == composed(kBlank))
        return "a blank buffer";
    if (picture == composed(kCredits))
        return "the credits";
    for (int c = 1; c <= 3; ++c) {
        if (picture == composed(root(c)))
            return "the root menu with the cursor at " + std::to_string(c);
        if (picture == composed(root_then_credits(c)))
            return "the credits over the root menu with the cursor at " + std::to_string(c);
    }
    // No known look fits, so the count of differing pixels hints whether the picture is a near
    // miss or something else entirely.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < picture.size(); ++i)
        differ += picture[i] != composed(root(1))[i];
    return "an unknown picture (" + std::to_string(differ) +
           " pixels differ from the root menu with the cursor at 1)";
}
