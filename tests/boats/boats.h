// Helpers shared by the boat tests: the four frames, each player's keys,
// placing a boat on a given frame, and reading back which moves a boat's
// blocking flags bar.
#ifndef TESTS_BOATS_BOATS_H
#define TESTS_BOATS_BOATS_H

#include "Jogador.h"
#include "Jogador2.h"
#include "Personagem.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace boats {

struct Frame {
    short sx, sy, l, h;
    bool operator==(const Frame&) const = default;
    bool lying() const { return l > h; }
};

inline std::ostream& operator<<(std::ostream& os, const Frame& f)
{
    return os << "{sx " << f.sx << ", sy " << f.sy << ", l " << f.l << ", h " << f.h << "}";
}

inline constexpr Frame kUp{173, 5, 65, 177};
inline constexpr Frame kDown{11, 5, 65, 177};
inline constexpr Frame kRight{348, 154, 177, 65};
inline constexpr Frame kLeft{349, 3, 177, 65};

enum Dir { Up, Down, Right, Left };

struct Keys {
    int of[4];
};
inline constexpr Keys kArrows{{KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}};
inline constexpr Keys kWsda{{KEY_W, KEY_S, KEY_D, KEY_A}};

template <class B> struct Player;
template <> struct Player<Jogador> {
    static constexpr const Keys& keys = kArrows;
    using Other = Jogador2;
};
template <> struct Player<Jogador2> {
    static constexpr const Keys& keys = kWsda;
    using Other = Jogador;
};

inline void release_keys() { std::memset(const_cast<char*>(key), 0, KEY_MAX); }

inline void hold(const Keys& keys, const std::vector<Dir>& dirs)
{
    for (Dir d : dirs)
        key[keys.of[d]] = 1;
}

inline Frame frame_of(Personagem& b) { return {b.getsx(), b.getsy(), b.getl(), b.geth()}; }

inline void set_frame(Personagem& b, const Frame& f)
{
    b.setsx(f.sx);
    b.setsy(f.sy);
    b.setl(f.l);
    b.seth(f.h);
}

// One movement step through the virtual operation, as the play loop makes it.
inline void step(Personagem& b) { b.Movimento(); }

// Puts a boat at (x, y) on frame f with steps of 1. A lying frame needs the
// boat to have really turned (its orientation has no setter), so the boat is
// first steered one pass sideways from the middle of the sea.
template <class B> void place(B& b, short x, short y, const Frame& f, short speed = 1)
{
    b.setvx(1);
    b.setvy(1);
    if (f.lying()) {
        set_frame(b, kDown);
        b.setx(400);
        b.sety(300);
        release_keys();
        hold(Player<B>::keys, {f == kRight ? Right : Left});
        step(b);
        release_keys();
        if (b.getx() == 400)
            ADD_FAILURE() << "the boat could not be turned to lie";
    }
    set_frame(b, f);
    b.setx(x);
    b.sety(y);
    b.setvx(speed);
    b.setvy(speed);
}

// Which of the four moves the boat's flags bar, as "cima baixo direita
// esquerda" (in that order, names of the barred directions only). Each move
// is tried alone on a copy moved to the middle of the sea, where no screen
// bound refuses it, so the boat itself is left as it was.
template <class B> std::string barred(B& b)
{
    static const char* const names[] = {"cima", "baixo", "direita", "esquerda"};
    std::string out;
    for (Dir d : {Up, Down, Right, Left}) {
        // The fields, but not the picture, which only b destroys.
        B copy;
        static_cast<Personagem&>(copy) = b;
        copy.setimg(nullptr);
        copy.setx(300);
        copy.sety(200);
        release_keys();
        hold(Player<B>::keys, {d});
        step(copy);
        release_keys();
        if (copy.getx() == 300 && copy.gety() == 200)
            out += out.empty() ? names[d] : std::string(" ") + names[d];
    }
    return out;
}

} // namespace boats

#endif
