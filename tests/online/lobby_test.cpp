// The lobby that scripts/lobby runs on this machine (Prosody and coturn, on
// loopback): two players log in anonymously over TLS trusting the lobby's
// own certificate, meet in the room barcos, see each other and read each
// other's line; the server hands out the relay's credentials; the relay
// answers a STUN binding request with the address it came from; a player
// who does not trust the certificate is refused before any login.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <strophe.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "online/lobby.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using lobby::kHost;
using lobby::Lobby;
using lobby::installed;

// One player's XMPP client, stepped by the test.
class Player {
public:
    Player(xmpp_ctx_t* ctx, const Lobby& lobby, const std::string& ca) : conn_(xmpp_conn_new(ctx))
    {
        xmpp_conn_set_jid(conn_, kHost); // no name: an anonymous login
        if (!ca.empty())
            xmpp_conn_set_cafile(conn_, ca.c_str());
        xmpp_conn_set_flags(conn_, XMPP_CONN_FLAG_MANDATORY_TLS);
        xmpp_conn_set_certfail_handler(conn_, [](const xmpp_tlscert_t*, const char* why) {
            refused_because() = why ? why : "?";
            return 0;
        });
        xmpp_handler_add(conn_, on_stanza, nullptr, nullptr, nullptr, this);
        xmpp_connect_client(conn_, "127.0.0.1", lobby.port(), on_connection, this);
    }
    ~Player()
    {
        xmpp_conn_release(conn_);
    }
    static std::string& refused_because()
    {
        static std::string s;
        return s;
    }

    bool connected = false, failed = false;
    std::vector<std::string> stanzas;
    xmpp_conn_t* conn_;

    void send(const std::string& xml) { xmpp_send_raw_string(conn_, "%s", xml.c_str()); }
    std::string jid() const { return xmpp_conn_get_bound_jid(conn_) ? xmpp_conn_get_bound_jid(conn_) : ""; }
    bool saw(const std::string& what) const
    {
        for (const std::string& s : stanzas)
            if (s.find(what) != std::string::npos)
                return true;
        return false;
    }

private:
    static void on_connection(xmpp_conn_t*, xmpp_conn_event_t status, int, xmpp_stream_error_t*, void* p)
    {
        auto* self = static_cast<Player*>(p);
        if (status == XMPP_CONN_CONNECT)
            self->connected = true;
        else
            self->failed = true;
    }
    static int on_stanza(xmpp_conn_t*, xmpp_stanza_t* s, void* p)
    {
        char* text = nullptr;
        std::size_t n = 0;
        if (xmpp_stanza_to_text(s, &text, &n) == XMPP_EOK) {
            // Quoted one way, for the test's searches.
            std::string t(text, n);
            for (char& c : t)
                if (c == '"')
                    c = '\'';
            static_cast<Player*>(p)->stanzas.push_back(t);
            xmpp_free(xmpp_stanza_get_context(s), text);
        }
        return 1;
    }
};

// Steps the clients until `done` or 10 s have passed.
bool run_until(xmpp_ctx_t* ctx, const std::function<bool()>& done)
{
    const auto end = Clock::now() + 10s;
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        xmpp_run_once(ctx, 20);
    }
    return true;
}

// A STUN binding request to the relay, from a socket of our own: the
// mapped address the answer gives, as "ADDR:PORT", or "" on no answer.
std::string stun_mapped(std::uint16_t port, std::uint16_t& own)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    own = ntohs(a.sin_port);
    const std::uint8_t request[20] = {0x00, 0x01, 0x00, 0x00, 0x21, 0x12, 0xa4, 0x42,
                                      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    sockaddr_in to = a;
    to.sin_port = htons(port);
    std::string mapped;
    for (int attempt = 0; attempt < 10 && mapped.empty(); ++attempt) {
        sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 300) <= 0)
            continue;
        std::uint8_t b[512];
        const ssize_t n = recv(fd, b, sizeof b, 0);
        if (n < 20 || b[0] != 0x01 || b[1] != 0x01 || std::memcmp(b + 8, request + 8, 12) != 0)
            continue;
        for (ssize_t i = 20; i + 4 <= n;) {
            const int type = b[i] << 8 | b[i + 1];
            const int length = b[i + 2] << 8 | b[i + 3];
            if (type == 0x0020 && length >= 8 && i + 4 + 8 <= n) {
                const int xport = (b[i + 6] << 8 | b[i + 7]) ^ 0x2112;
                char addr[32];
                std::snprintf(addr, sizeof addr, "%d.%d.%d.%d:%d", b[i + 8] ^ 0x21, b[i + 9] ^ 0x12,
                              b[i + 10] ^ 0xa4, b[i + 11] ^ 0x42, xport);
                mapped = addr;
            }
            i += 4 + ((length + 3) & ~3);
        }
    }
    close(fd);
    return mapped;
}

class LobbyTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = lobby::missing(); !missing.empty())
            GTEST_SKIP() << missing;
        // The library writes to a socket the server may have closed.
        std::signal(SIGPIPE, SIG_IGN);
        xmpp_initialize();
        ctx = xmpp_ctx_new(nullptr, nullptr);
    }
    void TearDown() override
    {
        if (ctx)
            xmpp_ctx_free(ctx);
        xmpp_shutdown();
    }
    xmpp_ctx_t* ctx = nullptr;
};

TEST_F(LobbyTest, TwoPlayersMeetInTheRoomAndGetTheRelaysCredentials)
{
    Lobby lobby;
    ASSERT_TRUE(lobby.ready()) << lobby.log();
    Player a(ctx, lobby, lobby.ca()), b(ctx, lobby, lobby.ca());
    ASSERT_TRUE(run_until(ctx, [&] { return (a.connected && b.connected) || a.failed || b.failed; }));
    ASSERT_TRUE(a.connected && b.connected) << Player::refused_because() << "\n" << lobby.log();
    EXPECT_EQ(a.jid().find(std::string("@") + kHost + "/"), a.jid().find('@')) << a.jid();

    const std::string room = std::string("barcos@conference.") + kHost;
    a.send("<presence to='" + room + "/ana'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    ASSERT_TRUE(run_until(ctx, [&] { return a.saw("status code='110'"); })) << "ana never entered the room";
    b.send("<presence to='" + room + "/bia'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    // Each sees the other in the room's list.
    ASSERT_TRUE(run_until(ctx, [&] { return a.saw("from='" + room + "/bia'") && b.saw("from='" + room + "/ana'"); }));
    a.send("<message to='" + room + "' type='groupchat'><body>race on course 7?</body></message>");
    EXPECT_TRUE(run_until(ctx, [&] { return b.saw("race on course 7?"); }));

    // The relay's credentials, time-limited, for the host and port it runs at.
    a.send("<iq type='get' id='turn1' to='" + std::string(kHost) +
           "'><services xmlns='urn:xmpp:extdisco:2' type='turn'/></iq>");
    ASSERT_TRUE(run_until(ctx, [&] { return a.saw("id='turn1'"); }));
    EXPECT_TRUE(a.saw("port='" + std::to_string(lobby.turn_port()) + "'")) << a.stanzas.back();
    EXPECT_TRUE(a.saw("password=")) << a.stanzas.back();

    // STUN: the relay tells a socket its own address.
    std::uint16_t own = 0;
    const std::string mapped = stun_mapped(lobby.turn_port(), own);
    EXPECT_EQ(mapped, "127.0.0.1:" + std::to_string(own)) << lobby.log();
}

TEST_F(LobbyTest, APlayerWhoDoesNotTrustTheCertificateIsRefusedBeforeAnyLogin)
{
    Lobby lobby;
    ASSERT_TRUE(lobby.ready()) << lobby.log();
    Player::refused_because().clear();
    Player stranger(ctx, lobby, "");
    ASSERT_TRUE(run_until(ctx, [&] { return stranger.connected || stranger.failed; }));
    EXPECT_FALSE(stranger.connected);
    EXPECT_FALSE(Player::refused_because().empty()) << "no reason was given";
}

} // namespace
