// Seams over the start-up calls that come after the library's own start:
// the colour depth is logged and then set for real; the timer, keyboard and
// mouse installers are stand-ins, since the tests write key[] themselves and
// a real driver would fight them for it. Each call is logged through
// registrar(const std::string&), which the including file declares first.
// Included by one file of an executable only.
#ifndef TESTS_SHELL_STARTUP_SEAMS_H
#define TESTS_SHELL_STARTUP_SEAMS_H

#include <string>

#include "support.h"

extern "C" void set_color_depth(int depth)
{
    static auto* original = real<void(int)>("set_color_depth");
    registrar("set_color_depth " + std::to_string(depth));
    original(depth);
}

extern "C" int install_timer()
{
    registrar("install_timer");
    return 0;
}

extern "C" int install_keyboard()
{
    registrar("install_keyboard");
    return 0;
}

// The mouse's driver may call mouse_callback as soon as it is installed, so
// the log says whether the callback was already in place.
extern "C" int install_mouse()
{
    registrar(mouse_callback ? "install_mouse after the callback" : "install_mouse");
    return 0;
}

#endif
