// A UDP relay on 127.0.0.1 for the network tests: each datagram is held for
// a delay with jitter and a seeded share of them is dropped, both ways.
// Every address that sends to the relay's port gets its own socket towards
// the target, so the target sees as many peers as there are senders.
#ifndef TESTS_NET_RELAY_H
#define TESTS_NET_RELAY_H

#include <atomic>
#include <cstdint>
#include <random>
#include <thread>

// `count` datagrams of random bytes and random length (up to 600) at the
// port of 127.0.0.1, as a stranger might send.
void send_random_datagrams(std::uint16_t port, int count, std::mt19937& random);

struct RelaySettings {
    std::uint16_t target_port = 0; // on 127.0.0.1
    std::uint16_t listen_port = 0; // 0: any free one
    int delay_ms = 0;              // each way
    int jitter_ms = 0;             // plus or minus
    double loss = 0;               // 0 to 1
    std::uint32_t seed = 1;
};

class Relay {
public:
    explicit Relay(const RelaySettings& settings);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    std::uint16_t port() const { return port_; }
    // UDP payload bytes passed on, towards the target and back.
    std::uint64_t bytes_to_target() const { return to_target_; }
    std::uint64_t bytes_to_senders() const { return to_senders_; }
    std::uint64_t dropped() const { return dropped_; }
    // Drops everything from now on, as if the cable were cut.
    void cut() { cut_ = true; }

private:
    void run();
    RelaySettings settings_;
    int listen_fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cut_{false};
    std::atomic<std::uint64_t> to_target_{0};
    std::atomic<std::uint64_t> to_senders_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::thread thread_;
};

#endif
