/*
 * Reads a window's icon over its own X connection, from the window manager hints to the pixmap's
 * pixels.
 */
#include "window_icon.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

WindowIcon read_window_icon(const std::string& display, unsigned long window)
{
    WindowIcon icon;
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        return icon;
    if (XWMHints* hints = XGetWMHints(dpy, window)) {
        // The icon_pixmap field means something only when this flag is set.
        if (hints->flags & IconPixmapHint) {
            Window root;
            int x, y;
            unsigned border, depth;
            XGetGeometry(dpy, hints->icon_pixmap, &root, &x, &y, &icon.w, &icon.h, &border,
                         &depth);
            if (XImage* image =
                    XGetImage(dpy, hints->icon_pixmap, 0, 0, icon.w, icon.h, AllPlanes, ZPixmap)) {
                // Rows are the outer loop, so pixel (i, j) lands at px[j * w + i]: with w = 32,
                // (3, 2) is px[67].
                for (unsigned j = 0; j < icon.h; ++j)
                    for (unsigned i = 0; i < icon.w; ++i)
                        icon.px.push_back(XGetPixel(image, int(i), int(j)));
                XDestroyImage(image);
            }
        }
        XFree(hints);
    }
    XCloseDisplay(dpy);
    return icon;
}
