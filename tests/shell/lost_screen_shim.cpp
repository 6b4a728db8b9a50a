// Preloaded into the game (LD_PRELOAD): the library starts with no display,
// on memory screens of a 1920 x 1080 desktop; the first mode is granted and
// every later one refused, the screen gone with it; F11 is held from the
// start. So the root menu's first pass switches to full screen, cannot, and
// cannot go back either. The way out is told on stderr, one "shim:" line a
// step: the game's teardown of its input, then the library's shutdown.
#include <allegro.h>

#include <cstdio>

#include "support.h"

namespace {

SYSTEM_DRIVER sistema;
int modos = 0;

int resolucao(int* w, int* h)
{
    *w = 1920;
    *h = 1080;
    return 0;
}

} // namespace

extern "C" int _install_allegro_version_check(int, int* errno_ptr,
                                              int (*atexit_ptr)(void (*)(void)), int version)
{
    const int r = real<int(int, int*, int (*)(void (*)(void)), int)>(
        "_install_allegro_version_check")(SYSTEM_NONE, errno_ptr, atexit_ptr, version);
    if (r == 0) {
        sistema = *system_driver;
        sistema.get_desktop_resolution = resolucao;
        system_driver = &sistema;
    }
    return r;
}

extern "C" int set_gfx_mode(int, int w, int h, int, int)
{
    if (screen) {
        destroy_bitmap(screen);
        screen = nullptr;
    }
    if (modos++ > 0) {
        std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "no mode here");
        return -1;
    }
    screen = create_bitmap(w, h);
    return screen ? 0 : -1;
}

extern "C" int install_timer() { return 0; }
extern "C" int install_mouse() { return 0; }

extern "C" int install_keyboard()
{
    key[KEY_F11] = 1;
    return 0;
}

extern "C" void clear_keybuf() { std::fputs("shim: clear_keybuf\n", stderr); }

extern "C" void allegro_exit()
{
    std::fputs("shim: allegro_exit\n", stderr);
    real<void()>("allegro_exit")();
}
