// A program that moves the X pointer, for the tests of the recorder of such
// moves: `warp_probe GO X1 Y1 X2 Y2` moves it to (X1, Y1) of the root
// window, waits until the file GO exists, then moves it to (X2, Y2).
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const ::Window root = DefaultRootWindow(d);
    XWarpPointer(d, None, root, 0, 0, 0, 0, std::atoi(argv[2]), std::atoi(argv[3]));
    XSync(d, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (access(argv[1], F_OK) != 0) {
        if (std::chrono::steady_clock::now() >= end)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a poll of the file
    }
    XWarpPointer(d, None, root, 0, 0, 0, 0, std::atoi(argv[4]), std::atoi(argv[5]));
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
