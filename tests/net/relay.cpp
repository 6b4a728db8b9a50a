/*
 * Passes UDP datagrams between senders and one target on the loopback address, late and with some
 * lost. One thread does all the forwarding: it polls the sockets, puts each arrival in a queue
 * ordered by its due time, and sends whatever has come due. The socket a datagram arrives on
 * decides its way: the listening one means towards the target, a sender's own one means back to
 * that sender. Other threads touch only the atomic flags and counters, and the port, which is set
 * before the thread starts.
 */
#include "net/relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <queue>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Port 0 lets the system choose a free one. The descriptor is closed before the throw, since no
// caller would have it to close.
int bound_socket(std::uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        throw std::runtime_error("relay: no socket");
    const sockaddr_in a = loopback(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        throw std::runtime_error("relay: cannot bind");
    }
    return fd;
}

struct Held {
    Clock::time_point due;
    std::uint64_t order;
    int fd;
    sockaddr_in to;
    std::vector<char> bytes;
    bool to_target;
    // With std::greater this puts the earliest due time on top of the queue. Equal times fall back
    // to `order`, so those datagrams leave in the order they came.
    bool operator>(const Held& o) const { return due != o.due ? due > o.due : order > o.order; }
};

struct Sender {
    sockaddr_in from;
    int fd; // towards the target
};

} // namespace

void send_random_datagrams(std::uint16_t port, int count, std::mt19937& random)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return;
    const sockaddr_in to = loopback(port);
    for (int i = 0; i < count; ++i) {
        unsigned char bytes[600];
        // 0 to 599 bytes, so empty datagrams are sent too.
        const std::size_t n = random() % sizeof bytes;
        for (std::size_t k = 0; k < n; ++k)
            bytes[k] = static_cast<unsigned char>(random());
        sendto(fd, bytes, n, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    close(fd);
}

Relay::Relay(const RelaySettings& settings) : settings_(settings)
{
    // Binding and reading back the port come before the thread starts, so port() is already right
    // when the constructor returns.
    listen_fd_ = bound_socket(settings.listen_port);
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

Relay::~Relay()
{
    // The thread must be joined before the listening socket is closed, because run() polls it
    // until it sees the flag. The senders' sockets are closed by run() itself.
    stop_ = true;
    thread_.join();
    close(listen_fd_);
}

void Relay::run()
{
    std::mt19937 random(settings_.seed);
    std::uniform_real_distribution<double> share(0, 1);
    // In microseconds: a jitter of 3 ms draws from -3000 to 3000.
    std::uniform_int_distribution<int> jitter(-settings_.jitter_ms * 1000, settings_.jitter_ms * 1000);
    std::priority_queue<Held, std::vector<Held>, std::greater<Held>> held;
    std::vector<Sender> senders;
    std::uint64_t order = 0;
    const sockaddr_in target = loopback(settings_.target_port);

    // Decides the fate of a datagram on arrival. The bytes are copied because the one buffer is
    // reused for the next receive.
    auto hold = [&](int fd, const sockaddr_in& to, const char* bytes, long n, bool to_target) {
        if (cut_ || share(random) < settings_.loss) {
            ++dropped_;
            return;
        }
        // A delay of 20 ms with 5 ms of jitter gives 15 to 25 ms, so a later datagram can overtake
        // an earlier one. A negative sum is already due and goes out in the same turn.
        const auto delay = std::chrono::microseconds(settings_.delay_ms * 1000 + jitter(random));
        held.push({Clock::now() + delay, order++, fd, to, std::vector<char>(bytes, bytes + n), to_target});
    };

    char buffer[65536];
    while (!stop_) {
        std::vector<pollfd> fds{{listen_fd_, POLLIN, 0}};
        for (const Sender& s : senders)
            fds.push_back({s.fd, POLLIN, 0});
        // Never sleeps longer than 5 ms, so a stop is noticed soon even when nothing arrives.
        int wait_ms = 5;
        if (!held.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(held.top().due - Clock::now());
            wait_ms = left.count() < 0 ? 0 : left.count() < 5 ? int(left.count()) : 5;
        }
        poll(fds.data(), fds.size(), wait_ms);

        if (fds[0].revents & POLLIN) {
            sockaddr_in from{};
            socklen_t n = sizeof from;
            const long got = recvfrom(listen_fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &n);
            if (got >= 0) {
                Sender* sender = nullptr;
                for (Sender& s : senders)
                    if (s.from.sin_port == from.sin_port && s.from.sin_addr.s_addr == from.sin_addr.s_addr)
                        sender = &s;
                // At most 16 senders get a socket. A datagram from a further address is neither
                // held nor counted.
                if (!sender && senders.size() < 16) {
                    senders.push_back({from, bound_socket(0)});
                    sender = &senders.back();
                }
                if (sender)
                    hold(sender->fd, target, buffer, got, true);
            }
        }
        // fds was built before a sender could be added above, so entry i still belongs to
        // senders[i - 1]; a new sender is polled from the next turn.
        for (std::size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents & POLLIN) {
                const long got = recv(fds[i].fd, buffer, sizeof buffer, 0);
                if (got >= 0)
                    hold(listen_fd_, senders[i - 1].from, buffer, got, false);
            }

        while (!held.empty() && held.top().due <= Clock::now()) {
            // A reference into the queue, so the pop has to come after its last use.
            const Held& h = held.top();
            sendto(h.fd, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to), sizeof h.to);
            (h.to_target ? to_target_ : to_senders_) += h.bytes.size();
            held.pop();
        }
    }
    for (const Sender& s : senders)
        close(s.fd);
}
