// Expected pictures of the game, composed with the library from the same
// picture files and by the same drawing calls as the game, in a headless
// library inside the test process.
#ifndef TESTS_E2E_SCENE_H
#define TESTS_E2E_SCENE_H

#include "xharness.h"

#include <optional>
#include <string>
#include <vector>

struct BITMAP;

namespace e2e {

using xharness::Picture;

// A rectangle of a boat sheet, drawn at half its size: l x h on screen.
struct Frame {
    int sx, sy, l, h;
    const char* name;
};
inline constexpr Frame up_frame{173, 5, 65, 177, "up"};
inline constexpr Frame down_frame{11, 5, 65, 177, "down"};
inline constexpr Frame right_frame{348, 154, 177, 65, "right"};
inline constexpr Frame left_frame{349, 3, 177, 65, "left"};

struct Boat {
    int x, y;
    Frame frame;
};

// Where the cursor of each root-menu option is drawn.
struct Place {
    int x, y;
};
inline constexpr Place cursor_places[] = {{153, 275}, {90, 340}, {176, 403}};

inline constexpr int sea_top_min = -1200;
inline constexpr int sea_top_max = -616;

class Scene {
public:
    // depth is the game's screen depth: 32 for a 24-bit server, else the
    // server's own.
    // words is the folder of the pictures with words: "" for Portuguese,
    // "en/" for English.
    // With `regata` the root menu is the races' one, of four options.
    explicit Scene(int depth, const std::string& words = "", bool regata = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Picture menu(int option) const;
    Picture credits() const;
    Picture game(int sea_y, const Boat& p1, const Boat& p2) const;

    // The sea positions in the drawn range whose rows match the picture in
    // columns x0 to x1 (keep boats out of them).
    std::vector<int> sea_positions(const Picture& shown, int x0, int x1) const;

    // Whether player (1 or 2)'s boat in frame f is shown with its top-left
    // corner at (x, y): every pixel the boat draws matches.
    bool boat_shown(const Picture& shown, int player, const Boat& b) const;

private:
    Picture to_picture(BITMAP* b) const;
    BITMAP* blank() const;
    int depth_;
    BITMAP* sea_ = nullptr;
    BITMAP* sheet1_ = nullptr;
    BITMAP* sheet2_ = nullptr;
    BITMAP* root_ = nullptr;
    BITMAP* credits_ = nullptr;
    bool regata_ = false;
    Picture sea_rgb_;
};

} // namespace e2e

#endif
