// Reads /dev/input/js<n> the way the library's driver does and prints what
// it gets: the counts the ioctls give, then every record already queued.
// Started by the tests with a FakePads environment, to check that the pads
// reach another program.
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::string path = "/dev/input/js" + std::string(argc > 1 ? argv[1] : "0");
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        std::printf("absent\n");
        return 0;
    }
    unsigned char axes = 0, buttons = 0;
    char name[64] = "";
    if (ioctl(fd, JSIOCGAXES, &axes) < 0 || ioctl(fd, JSIOCGBUTTONS, &buttons) < 0 ||
        ioctl(fd, JSIOCGNAME(sizeof name), name) < 0)
        return 1;
    std::printf("%s: axes %d buttons %d\n", name, axes, buttons);
    js_event e;
    while (read(fd, &e, sizeof e) == sizeof e)
        std::printf("%s%s %d %d\n", e.type & JS_EVENT_INIT ? "init " : "",
                    e.type & JS_EVENT_AXIS ? "axis" : "button", e.number, e.value);
    close(fd);
    return 0;
}
