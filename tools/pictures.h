// The painters of the game's pictures.
#ifndef TOOLS_PICTURES_H
#define TOOLS_PICTURES_H

#include "canvas.h"

// Rows r and r + kSeaPeriod of the sea are equal: the backdrop jumps back by
// this many rows and the jump must not show.
inline constexpr int kSeaPeriod = 585;

// Colour of open sea at (x, y): repeats every kSeaPeriod rows, and across
// it mirrors the picture's 800 columns so that wider views stay seamless.
Rgb sea_colour(int x, int y);

Canvas paint_sea();                  // "mar.bmp", 800 x 1800

struct BoatColours {
    Rgb hull;    // deck and topsides
    Rgb trim;    // rail, stripes and number disc
    Rgb seat;    // upholstery
    Rgb floor;   // cockpit sole
    int number;  // painted on the foredeck
};

// Player 1 sails red with white trim, player 2 blue with yellow trim.
inline const BoatColours kPlayer1{{196, 30, 36}, {240, 240, 236}, {120, 18, 24}, {208, 206, 198}, 1};
inline const BoatColours kPlayer2{{28, 78, 196}, {252, 206, 40}, {16, 36, 104}, {206, 200, 178}, 2};

Canvas paint_boat_sheet(const BoatColours& c);  // "Objeto1b.bmp", "Objeto2b.bmp"

// The menus with words, in Portuguese or English ("en/Menuraiz.bmp"...).
Canvas paint_root_menu(bool english);  // "Menuraiz.bmp", 800 x 600
Canvas paint_credits(bool english);    // "Menucreditos.bmp", 800 x 600
// With races: the root menu of four options, and the records' board.
Canvas paint_race_menu(bool english);  // "Menuregata.bmp", 800 x 600
Canvas paint_records(bool english);    // "Menurecordes.bmp", 800 x 600
Canvas paint_buoys();                  // "Boias.bmp", 112 x 20

// "Letras.bmp": the glyph sheet the game writes its words with.
Canvas paint_letter_sheet();

#endif
