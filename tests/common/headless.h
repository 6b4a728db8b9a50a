// Shared by the headless test groups: starts Allegro with no display, once
// per process, so that memory bitmaps of the chosen depth can be made and
// the key and mouse variables can be written by the test.
#ifndef TESTS_COMMON_HEADLESS_H
#define TESTS_COMMON_HEADLESS_H

#include <allegro.h>
#include <cerrno>
#include <cstdlib>

inline void start_headless(int depth = 32)
{
    static bool started = false;
    if (!started) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        started = true;
    }
    set_color_depth(depth);
}

#endif
