// Synthesises the game's sound effects into the directory given as the
// only argument, one WAV file each.
#include "sounds.h"

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (access(dir.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "make_sounds: cannot write into %s\n", dir.c_str());
        return 1;
    }
    for (const Effect& e : make_effects())
        if (!save_wav(dir + "/" + e.file, e.sound)) {
            std::fprintf(stderr, "make_sounds: cannot write %s/%s\n", dir.c_str(), e.file);
            return 1;
        }
    return 0;
}
