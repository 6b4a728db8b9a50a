// Preloaded under --verify: any start of the graphics library, or any bitmap,
// ends the program with status 99, so a verify that passes used neither.
#include <cstdio>
#include <unistd.h>

namespace {

void refuse(const char* what)
{
    std::fprintf(stderr, "no_library: %s called\n", what);
    _exit(99);
}

} // namespace

extern "C" {

int _install_allegro_version_check(int, int*, int (*)(void (*)()), int)
{
    refuse("_install_allegro_version_check");
    return -1;
}

int install_allegro(int, int*, int (*)(void (*)()))
{
    refuse("install_allegro");
    return -1;
}

void* create_bitmap(int, int)
{
    refuse("create_bitmap");
    return nullptr;
}

void* create_bitmap_ex(int, int, int)
{
    refuse("create_bitmap_ex");
    return nullptr;
}

void set_color_depth(int) { refuse("set_color_depth"); }

}
