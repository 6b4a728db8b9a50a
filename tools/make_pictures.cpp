// Paints the game's pictures into the directory given as the only
// argument: the sea, the two boat sheets, the two menu backgrounds (and
// their English versions, in en/), the glyph sheet and the race's buoys.
#include "pictures.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (access(dir.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "make_pictures: cannot write into %s\n", dir.c_str());
        return 1;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "make_pictures: cannot start Allegro\n");
        return 1;
    }
    set_color_depth(24);
    // The English pictures' folder, beside the Portuguese ones.
    if (mkdir((dir + "/en").c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "make_pictures: cannot make %s/en\n", dir.c_str());
        return 1;
    }
    const struct {
        const char* name;
        Canvas picture;
    } pictures[] = {
        {"mar.bmp", paint_sea()},
        {"Objeto1b.bmp", paint_boat_sheet(kPlayer1)},
        {"Objeto2b.bmp", paint_boat_sheet(kPlayer2)},
        {"Menuraiz.bmp", paint_root_menu(false)},
        {"Menucreditos.bmp", paint_credits(false)},
        {"en/Menuraiz.bmp", paint_root_menu(true)},
        {"en/Menucreditos.bmp", paint_credits(true)},
        {"Menuregata.bmp", paint_race_menu(false)},
        {"Menurecordes.bmp", paint_records(false)},
        {"en/Menuregata.bmp", paint_race_menu(true)},
        {"en/Menurecordes.bmp", paint_records(true)},
        {"Letras.bmp", paint_letter_sheet()},
        {"Boias.bmp", paint_buoys()},
    };
    for (const auto& p : pictures)
        if (!p.picture.save(dir + "/" + p.name)) {
            std::fprintf(stderr, "make_pictures: cannot write %s/%s\n", dir.c_str(), p.name);
            return 1;
        }
    return 0;
}
