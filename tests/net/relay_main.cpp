// The test relay as a program, for two real games and for scripts/bench:
//   net_relay TARGET_PORT [DELAY_MS JITTER_MS LOSS SEED [LISTEN_PORT]]
// prints its port, then runs until stdin closes and prints what it passed on.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "net/relay.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: net_relay TARGET_PORT [DELAY_MS JITTER_MS LOSS SEED [LISTEN_PORT]]\n");
        return 2;
    }
    RelaySettings s;
    s.target_port = std::uint16_t(std::atoi(argv[1]));
    if (argc > 2) s.delay_ms = std::atoi(argv[2]);
    if (argc > 3) s.jitter_ms = std::atoi(argv[3]);
    if (argc > 4) s.loss = std::atof(argv[4]);
    if (argc > 5) s.seed = std::uint32_t(std::strtoul(argv[5], nullptr, 10));
    if (argc > 6) s.listen_port = std::uint16_t(std::atoi(argv[6]));
    Relay relay(s);
    std::printf("relay: port %u\n", unsigned(relay.port()));
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    std::printf("relay: %llu bytes to the target, %llu back, %llu dropped\n",
                static_cast<unsigned long long>(relay.bytes_to_target()),
                static_cast<unsigned long long>(relay.bytes_to_senders()),
                static_cast<unsigned long long>(relay.dropped()));
    return 0;
}
