// A UDP port on loopback for a test's host to listen at.
#ifndef TESTS_COMMON_FREE_PORT_H
#define TESTS_COMMON_FREE_PORT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <random>

// A port that was free a moment ago, below the system's range for
// ephemeral ports (32768 and up here), so that no socket another test binds
// to port 0 can take it between this look and the host's bind.
inline std::uint16_t free_port()
{
    std::random_device seed;
    std::mt19937 pick(seed());
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = static_cast<std::uint16_t>(20000 + pick() % 12000);
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        const bool free = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (free)
            return port;
    }
    return 0;
}

#endif
