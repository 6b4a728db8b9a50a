// The icon a window's hints give it, read with Xlib apart from the tests,
// whose other headers clash with X11's.
#ifndef TESTS_INSTALL_WINDOW_ICON_H
#define TESTS_INSTALL_WINDOW_ICON_H

#include <string>
#include <vector>

struct WindowIcon {
    unsigned w = 0, h = 0;
    std::vector<unsigned long> px; // row by row, as the server's pixels
};

// Nothing (0 x 0) when the window has no icon pixmap.
WindowIcon read_window_icon(const std::string& display, unsigned long window);

#endif
