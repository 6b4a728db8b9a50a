// Helpers shared by the shell's test executables: reaching the library's own
// function behind a seam, and the small fixture pictures the tests draw with.
#ifndef TESTS_SHELL_SUPPORT_H
#define TESTS_SHELL_SUPPORT_H

#include <allegro.h>
#include <dlfcn.h>

#include <cstdlib>

// The library's definition of a function that this executable interposes.
template <typename F>
F* real(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
        std::abort();
    return reinterpret_cast<F*>(f);
}

// A bitmap of the current depth filled with one colour, made by the library
// itself so that a create_bitmap seam does not see it.
inline BITMAP* solid_bitmap(int w, int h, int colour)
{
    static auto* create = real<BITMAP*(int, int)>("create_bitmap");
    BITMAP* b = create(w, h);
    if (!b)
        std::abort();
    clear_to_color(b, colour);
    return b;
}

#endif
