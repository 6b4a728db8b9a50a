// Releasing a boat: its destructor frees the boat sheet once and leaves the
// back buffer alone. destroy_bitmap is interposed here to count the calls.
#include "boats.h"
#include "common/headless.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "Cenario.h"
#include "Jogo.h"
#include "Menu.h"

namespace {
std::vector<BITMAP*> destroyed;
}

extern "C" void destroy_bitmap(BITMAP* bmp)
{
    using Real = void (*)(BITMAP*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "destroy_bitmap"));
    // A second release of the same bitmap is recorded but not passed on, so
    // that the test reports it instead of crashing.
    const bool again = bmp && std::find(destroyed.begin(), destroyed.end(), bmp) != destroyed.end();
    destroyed.push_back(bmp);
    if (!again)
        real(bmp);
}

namespace {

template <class B> void expect_release(int sheet_releases)
{
    start_headless(32);
    BITMAP* sheet = create_bitmap(703, 359);
    BITMAP* buffer = create_bitmap(800, 600);
    ASSERT_TRUE(sheet && buffer);
    destroyed.clear();
    {
        B boat;
        boat.setimg(sheet);
        boat.setbuffer(buffer);
        boat.setx(250);
        boat.sety(250);
        boats::set_frame(boat, boats::kDown);
        boat.Desenha();
    }
    const std::vector<BITMAP*> seen = destroyed;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), sheet), sheet_releases);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), buffer), 0);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(sheet_releases));
    // Free only what the boat left, so that a wrong release fails here
    // rather than crashing on a second free.
    if (std::count(seen.begin(), seen.end(), buffer) == 0)
        destroy_bitmap(buffer);
    if (std::count(seen.begin(), seen.end(), sheet) == 0)
        destroy_bitmap(sheet);
}

TEST(Teardown, Player1ReleasesItsSheetOnceAndNotTheBuffer) { expect_release<Jogador>(1); }
TEST(Teardown, Player2ReleasesItsSheetOnceAndNotTheBuffer) { expect_release<Jogador2>(1); }
TEST(Teardown, BaseReleasesNothing) { expect_release<Personagem>(0); }

// What destroys a picture in its destructor cannot be copied, which would
// destroy it twice: `{ Jogador c = j; }` must not compile.
template <class T>
constexpr bool sem_copia = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;
static_assert(sem_copia<Jogador> && sem_copia<Jogador2> && sem_copia<Jogo> &&
              sem_copia<Cenario> && sem_copia<Menu>);

} // namespace
