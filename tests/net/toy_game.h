// A small stand-in for the game's state and step, for the rollback and the
// network tests: two boats on a wrapping sea, each moved by its player's
// bits. `passo` moves `passo` cells a pass, so that a faulty copy can be
// planted.
#ifndef TESTS_NET_TOY_GAME_H
#define TESTS_NET_TOY_GAME_H

#include <cstdint>

#include "net/pacote.h"
#include "net/retrocesso.h"

struct ToyState {
    short x[2] = {10, 50};
    short y[2] = {10, 50};
    std::uint32_t passes = 0;
    bool ended = false;
    bool operator==(const ToyState&) const = default;
};

struct ToyStep {
    short step = 1;
    void operator()(ToyState& s, const Entradas& in) const
    {
        if (s.ended)
            return;
        for (int j = 0; j < 2; ++j) {
            if (in[j] & B_CIMA) s.y[j] = short((s.y[j] - step + 480) % 480);
            if (in[j] & B_BAIXO) s.y[j] = short((s.y[j] + step) % 480);
            if (in[j] & B_ESQUERDA) s.x[j] = short((s.x[j] - step + 640) % 640);
            if (in[j] & B_DIREITA) s.x[j] = short((s.x[j] + step) % 640);
            if (in[j] & B_ESC) s.ended = true;
        }
        ++s.passes;
    }
};

struct ToyHash {
    std::uint64_t operator()(const ToyState& s) const
    {
        std::uint64_t h = 14695981039346656037ull;
        auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        for (int j = 0; j < 2; ++j)
            mix(std::uint16_t(s.x[j])), mix(std::uint16_t(s.y[j]));
        mix(s.passes);
        mix(s.ended);
        return h;
    }
};

// A player who changes direction every so often, differently per seed.
inline std::uint8_t scripted_input(int player, std::uint32_t pass)
{
    static const std::uint8_t moves[] = {B_CIMA, B_DIREITA, B_CIMA | B_DIREITA, 0, B_BAIXO,
                                         B_ESQUERDA, B_BAIXO | B_ESQUERDA, B_DIREITA};
    const std::uint32_t run = pass / (player ? 23u : 17u);
    return moves[(run * 5u + std::uint32_t(player) * 3u) % 8u];
}

#endif
