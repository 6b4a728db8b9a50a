#ifndef PELO_SALAO_H
#define PELO_SALAO_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a net game opened through a lobby (online/) tells the lobby and asks
// of it; a game opened by address and code has none.
struct PeloSalao {
    // The host listens: its code, its port and this machine's addresses,
    // for the lobby to list the game and hand them to the player it accepts.
    std::function<void(std::uint64_t codigo, std::uint16_t porta, const std::vector<std::string>& enderecos)>
        escutando;
    // The STUN server the lobby names (HOST:PORT), asked from the host's
    // socket for the address it is seen at from outside; "" for none.
    std::string stun;
    // Between the host's looks for a player: the lobby's requests answered.
    std::function<void()> vigiar;
    // The joining player: the code and the host's places (ADDR:PORT, in
    // the order to try them) from the host's answer; false when none came,
    // `status` saying why.
    std::function<bool(std::uint64_t& codigo, std::vector<std::string>& lugares, int& status)> buscar;
    // Either side, once the two machines are joined: the joining player's
    // place it joined at ("" on the host).
    std::function<void(const std::string& lugar)> ligado;
};

#endif
