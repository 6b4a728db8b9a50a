// ENet on 127.0.0.1: the join and its refusals, a third machine, a lost peer,
// random bytes at the port, and whole games between two threads through the
// relay, with the stand-in game of toy_game.h.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <random>
#include <string>
#include <thread>

#include <enet/enet.h>

#include "net/abertura.h"
#include "net/anfitriao.h"
#include "net/codigo.h"
#include "net/convidado.h"
#include "net/jogo_em_rede.h"
#include "net/relay.h"
#include "net/toy_game.h"

namespace {

using namespace std::chrono_literals;
const std::string version = "1.1.0";

Pacote welcome()
{
    Pacote p;
    p.tipo = TipoDePacote::ACEITE;
    p.fps = 200;
    p.regras = "regatta=no";
    return p;
}

// No limit on how fast codes are tried, for the tests that join many times.
constexpr LimitesDaPorta no_limits{1000, 1000, 0, 0, 1024};

// A host on a free port of 127.0.0.1, served in its own thread until a
// player joins or the time is up; it counts what it refused.
struct HostSide {
    Porteiro doorkeeper;
    Anfitriao host;
    std::atomic<int> refused{0};
    std::atomic<Motivo> last_refusal{Motivo::CODIGO};
    std::atomic<bool> stop{false};
    std::future<Enlace> joined;

    explicit HostSide(LimitesDaPorta limits = no_limits, LimitesDaRede net = {})
        : doorkeeper(version, 123456, limits), host(doorkeeper, net)
    {
        std::string error;
        EXPECT_TRUE(host.abrir("127.0.0.1", 0, error)) << error;
        joined = std::async(std::launch::async, [this] {
            const auto end = std::chrono::steady_clock::now() + 20s;
            while (!stop && std::chrono::steady_clock::now() < end) {
                switch (host.esperar(5, welcome())) {
                case Anfitriao::JUNTOU: return host.enlace();
                case Anfitriao::RECUSOU: last_refusal = host.motivo(); ++refused; break;
                case Anfitriao::NADA: break;
                }
            }
            return Enlace();
        });
    }
    ~HostSide()
    {
        stop = true;
        if (joined.valid())
            joined.wait();
    }
    std::uint16_t port() const { return host.porta(); }
};

TEST(Join, RefusalsSayWhy)
{
    // The game's link stays up however long the third machine waits.
    const LimitesDaRede patient{60000, 2000, 1000};
    HostSide h(no_limits, patient);
    const std::uint64_t code = h.doorkeeper.codigo();

    Juncao j = juntar("127.0.0.1", h.port(), code, "0.9.0");
    EXPECT_EQ(j.resultado, Juncao::RECUSADO);
    EXPECT_EQ(j.motivo, Motivo::VERSAO);
    j = juntar("127.0.0.1", h.port(), code + 1, version);
    EXPECT_EQ(j.resultado, Juncao::RECUSADO);
    EXPECT_EQ(j.motivo, Motivo::CODIGO);

    j = juntar("127.0.0.1", h.port(), code, version, {}, patient);
    ASSERT_EQ(j.resultado, Juncao::ACEITO);
    EXPECT_EQ(j.aceite.fps, 200);
    EXPECT_EQ(j.aceite.regras, "regatta=no");
    Enlace host_link = h.joined.get();
    ASSERT_TRUE(host_link.ligado());
    EXPECT_EQ(h.refused, 2); // counted by the host's thread, which has returned

    // A third machine is not answered at all while the game goes on: the
    // game reads its peer's datagrams only.
    auto third = std::async(std::launch::async, [&] { return juntar("127.0.0.1", h.port(), code, version); });
    Pacote p;
    while (third.wait_for(0ms) != std::future_status::ready)
        ASSERT_NE(host_link.servir(5, p), Enlace::PERDIDO);
    EXPECT_EQ(third.get().resultado, Juncao::SEM_RESPOSTA);
    EXPECT_TRUE(host_link.ligado());
}

// A wrong code makes its address wait (here a minute): the next joins from
// it are refused untried, the right code too, and say so.
TEST(Join, AWrongCodeMakesItsAddressWait)
{
    HostSide h({2, 4, 60000, 60000, 1024});
    const std::uint64_t code = h.doorkeeper.codigo();
    EXPECT_EQ(juntar("127.0.0.1", h.port(), code ^ 1, version).motivo, Motivo::CODIGO);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(juntar("127.0.0.1", h.port(), code ^ 2, version).motivo, Motivo::ESPERE);
    const Juncao j = juntar("127.0.0.1", h.port(), code, version);
    EXPECT_EQ(j.resultado, Juncao::RECUSADO);
    EXPECT_EQ(j.motivo, Motivo::ESPERE);
    h.stop = true;
    h.joined.wait();
    EXPECT_EQ(h.doorkeeper.tentados(), 1u);
}

// A program of the first protocol (a 6-digit code in 4 bytes) is refused
// by its protocol, in a refusal it can read.
TEST(Join, AnOlderProgramIsRefusedByItsProtocol)
{
    HostSide h;
    ASSERT_TRUE(iniciar_enet());
    ENetHost* old = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address;
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = h.port();
    ENetPeer* peer = enet_host_connect(old, &address, 1, 0);
    ENetEvent e;
    bool refused = false;
    for (int i = 0; i < 250 && !refused; ++i) {
        if (enet_host_service(old, &e, 20) <= 0)
            continue;
        if (e.type == ENET_EVENT_TYPE_CONNECT) {
            const std::uint8_t first_join[] = {'B', 'N', 1, 1, 0x79, 0x10, 0, 0, 5, '1', '.', '1', '.', '0'};
            enet_peer_send(peer, 0, enet_packet_create(first_join, sizeof first_join, ENET_PACKET_FLAG_RELIABLE));
        } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            // As the first protocol reads it: "BN", its version, type 3.
            ASSERT_GE(e.packet->dataLength, 5u);
            EXPECT_EQ(e.packet->data[2], versao_do_protocolo);
            EXPECT_EQ(e.packet->data[3], 3);
            EXPECT_EQ(e.packet->data[4], std::uint8_t(Motivo::PROTOCOLO));
            refused = true;
            enet_packet_destroy(e.packet);
        }
    }
    EXPECT_TRUE(refused);
    // Read once the host's thread has stopped: it notes the refusal after sending it.
    h.stop = true;
    h.joined.wait();
    EXPECT_EQ(h.last_refusal.load(), Motivo::PROTOCOLO);
    enet_host_destroy(old);
}

// Strangers' connects that ENet never completes (half-open: the connect
// sent, its answer never acknowledged), and connects completed and left
// idle, fill every slot of the host: an honest join still gets in, and the
// idle ones are dropped after the join limit.
TEST(Join, ConnectsThatNeverJoinDoNotKeepAnHonestJoinOut)
{
    for (const bool complete : {false, true}) {
        HostSide h(no_limits, {prazo_ms, 300, 1000});
        ASSERT_TRUE(iniciar_enet());
        ENetAddress address;
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = h.port();
        std::vector<ENetHost*> strangers;
        for (std::size_t i = 0; i < 2 * lugares_do_anfitriao; ++i) {
            ENetHost* s = enet_host_create(nullptr, 1, 1, 0, 0);
            ASSERT_NE(s, nullptr);
            enet_host_connect(s, &address, 1, 0);
            enet_host_flush(s);
            strangers.push_back(s);
        }
        ENetEvent e;
        if (complete)
            for (ENetHost* s : strangers)
                for (int i = 0; i < 100 && !(enet_host_service(s, &e, 10) > 0 && e.type == ENET_EVENT_TYPE_CONNECT);)
                    ++i;
        const Juncao j = juntar("127.0.0.1", h.port(), h.doorkeeper.codigo(), version);
        EXPECT_EQ(j.resultado, Juncao::ACEITO) << (complete ? "idle connects" : "half-open connects");
        h.joined.wait();
        for (ENetHost* s : strangers)
            enet_host_destroy(s);
    }
    // Connected, never asking: dropped after the limit, and told so.
    HostSide h(no_limits, {prazo_ms, 300, 1000});
    ENetHost* idle = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address;
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = h.port();
    enet_host_connect(idle, &address, 1, 0);
    ENetEvent e;
    bool connected = false, dropped = false;
    for (int i = 0; i < 500 && !dropped; ++i) {
        if (enet_host_service(idle, &e, 20) <= 0)
            continue;
        connected = connected || e.type == ENET_EVENT_TYPE_CONNECT;
        dropped = e.type == ENET_EVENT_TYPE_DISCONNECT;
    }
    EXPECT_TRUE(connected && dropped);
    // Read once the host's thread has stopped: it counts after it told.
    h.stop = true;
    h.joined.wait();
    EXPECT_GE(h.host.largados(), 1u);
    enet_host_destroy(idle);
}

// A text stream the opening writes its messages to.
struct Captured {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&text, &size);
    std::string str()
    {
        std::fflush(f);
        return std::string(text, size);
    }
    ~Captured()
    {
        std::fclose(f);
        std::free(text);
    }
};

TEST(Opening, TheHostsLineAndEachRefusalAreTold)
{
    Captured host_out, host_err, join_err;
    std::atomic<bool> give_up{false};
    std::promise<std::string> first_line;
    std::atomic<int> lines{0};
    Pacote welcome_packet = welcome();
    auto host = std::async(std::launch::async, [&] {
        // Port 0: any free one.
        return hospedar("127.0.0.1", 0, version, welcome_packet, host_out.f, host_err.f,
                        [&] { return give_up.load(); },
                        [&](const std::string& l) { if (lines++ == 0) first_line.set_value(l); });
    });
    // Whatever fails below, the host stops waiting.
    struct GiveUp {
        std::atomic<bool>& b;
        ~GiveUp() { b = true; }
    } guard{give_up};
    auto told = first_line.get_future();
    ASSERT_EQ(told.wait_for(10s), std::future_status::ready) << host_err.str();
    const std::string line = told.get();
    // "host: port P, code C (join at 127.0.0.1)"
    unsigned port = 0;
    char code[10] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "host: port %u, code %9[0-9A-Z-]", &port, code), 2) << line;
    EXPECT_NE(line.find("(join at 127.0.0.1)"), std::string::npos) << line;
    std::uint64_t right = 0;
    ASSERT_TRUE(ler_codigo(code, right));

    const std::string at = "127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(juntar_se(at, (right + 1) % codigos, version, join_err.f).status, status_recusado);
    // Refused untried: a wrong code makes its address wait a second. The
    // host tells it in the next line, a second after its first at least.
    EXPECT_EQ(juntar_se(at, right, version, join_err.f).status, status_recusado);
    // The discard port: nobody answers, and that is told within the time-out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(juntar_se("127.0.0.1:9", right, version, join_err.f).status, status_perdido);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
    EXPECT_EQ(juntar_se("127.0.0.1:x", right, version, join_err.f).status, status_uso);
    EXPECT_EQ(juntar_se(at, right, "0.0.1", join_err.f).status, status_recusado);
    Abertura joined = juntar_se(at, right, version, join_err.f);
    ASSERT_EQ(joined.status, status_feito);
    EXPECT_EQ(joined.aceite.fps, 200);
    Abertura h = host.get();
    EXPECT_EQ(h.status, status_feito);
    EXPECT_TRUE(h.enlace.ligado());

    EXPECT_EQ(join_err.str(), "barcos: the host refused the join: wrong session code\n"
                              "barcos: the host refused the join: too many codes were tried: try again in a moment\n"
                              "barcos: no host answers at 127.0.0.1:9\n"
                              "barcos: --join: the port must be a number from 1 to 65535, not 'x'\n"
                              "barcos: the host refused the join: another version of the game\n");
    EXPECT_EQ(host_err.str(), "barcos: refused a join: wrong session code\n"
                              "barcos: refused 1 more join (the last: too many codes were tried: try again in a moment)\n"
                              "barcos: refused a join: another version of the game\n");
    EXPECT_EQ(host_out.str(), line + "\nhost: a player joined\n");
}

// Through a lobby the joining player has the host's places in turn: one
// that does not answer is left after its share of time for the next; a
// refusal is the host's word and ends the tries.
TEST(Opening, TheHostsPlacesAreTriedInTurnAndARefusalEndsThem)
{
    Captured host_out, host_err, join_err;
    std::atomic<bool> give_up{false};
    std::promise<std::string> first_line;
    std::atomic<int> lines{0};
    Pacote welcome_packet = welcome();
    auto host = std::async(std::launch::async, [&] {
        return hospedar("127.0.0.1", 0, version, welcome_packet, host_out.f, host_err.f,
                        [&] { return give_up.load(); },
                        [&](const std::string& l) { if (lines++ == 0) first_line.set_value(l); });
    });
    struct GiveUp {
        std::atomic<bool>& b;
        ~GiveUp() { b = true; }
    } guard{give_up};
    auto told = first_line.get_future();
    ASSERT_EQ(told.wait_for(10s), std::future_status::ready) << host_err.str();
    unsigned port = 0;
    char code[10] = {};
    ASSERT_EQ(std::sscanf(told.get().c_str(), "host: port %u, code %9[0-9A-Z-]", &port, code), 2);
    std::uint64_t right = 0;
    ASSERT_TRUE(ler_codigo(code, right));
    const std::string at = "127.0.0.1:" + std::to_string(port);
    std::string place;
    // A wrong code at the first place: refused there, the second never tried.
    EXPECT_EQ(juntar_se_a_um({at, "127.0.0.1:9"}, (right + 1) % codigos, version, join_err.f, {}, 500, place).status,
              status_recusado);
    EXPECT_TRUE(place.empty());
    std::this_thread::sleep_for(1100ms); // the wait a wrong code costs its address
    // The discard port answers nothing: left for the host.
    Abertura joined = juntar_se_a_um({"127.0.0.1:9", at}, right, version, join_err.f, {}, 500, place);
    ASSERT_EQ(joined.status, status_feito) << join_err.str();
    EXPECT_TRUE(joined.enlace.ligado());
    EXPECT_EQ(place, at);
    EXPECT_EQ(join_err.str(), "barcos: the host refused the join: wrong session code\n");
    EXPECT_TRUE(host.get().enlace.ligado());
}

// Random datagrams at the host's port, and random ENet packets from a peer
// that never joins: all dropped, the peer let go, and a real player still
// joins.
TEST(Join, RandomBytesAtThePortAreDropped)
{
    HostSide h;
    std::mt19937 random(3);
    send_random_datagrams(h.port(), 2000, random);

    // A stranger's ENet connection with game packets instead of a join.
    ASSERT_TRUE(iniciar_enet());
    ENetHost* stranger = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address;
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = h.port();
    ENetPeer* peer = enet_host_connect(stranger, &address, 1, 0);
    ENetEvent e;
    bool connected = false;
    for (int i = 0; i < 100 && !connected; ++i)
        connected = enet_host_service(stranger, &e, 20) > 0 && e.type == ENET_EVENT_TYPE_CONNECT;
    ASSERT_TRUE(connected);
    for (int i = 0; i < 50; ++i) {
        std::uint8_t bytes[40];
        for (auto& b : bytes)
            b = std::uint8_t(random());
        bytes[0] = 'B', bytes[1] = 'N', bytes[2] = versao_do_protocolo, bytes[3] = std::uint8_t(2 + i % 4);
        enet_peer_send(peer, 0, enet_packet_create(bytes, sizeof bytes, ENET_PACKET_FLAG_RELIABLE));
    }
    // It never asked to join: it is let go after the join limit.
    const auto start = std::chrono::steady_clock::now();
    bool let_go = false;
    while (!let_go && std::chrono::steady_clock::now() - start < 10s)
        let_go = enet_host_service(stranger, &e, 20) > 0 && e.type == ENET_EVENT_TYPE_DISCONNECT;
    EXPECT_TRUE(let_go);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);

    const Juncao j = juntar("127.0.0.1", h.port(), h.doorkeeper.codigo(), version);
    EXPECT_EQ(j.resultado, Juncao::ACEITO);
    h.joined.wait();
    EXPECT_GE(h.host.descartados(), 50u);
    enet_host_destroy(stranger);
}

// ENet takes no packet larger than our limit from the peer, however it
// comes (in fragments, reliably): none of it reaches the game. And a peer
// that keeps ENet's connection alive but sends nothing we take is lost
// after the time-out all the same.
TEST(Join, APacketOverTheLimitIsNeverTaken)
{
    HostSide h;
    Juncao j = juntar("127.0.0.1", h.port(), h.doorkeeper.codigo(), version);
    ASSERT_EQ(j.resultado, Juncao::ACEITO);
    Enlace host_link = h.joined.get();

    std::vector<std::uint8_t> huge(64 * 1024, 0);
    huge[0] = 'B', huge[1] = 'N', huge[2] = versao_do_protocolo, huge[3] = 4;
    // A stranger's ENet has no such limit of its own.
    j.enlace.host()->maximumPacketSize = ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE;
    ENetPeer* to_host = &j.enlace.host()->peers[0];
    ENetPacket* big = enet_packet_create(huge.data(), huge.size(), ENET_PACKET_FLAG_RELIABLE);
    ASSERT_EQ(enet_peer_send(to_host, 0, big), 0);
    Pacote p;
    const auto start = std::chrono::steady_clock::now();
    Enlace::Evento e = Enlace::NADA;
    while (e != Enlace::PERDIDO && std::chrono::steady_clock::now() - start < 10s) {
        j.enlace.servir(0, p);
        e = host_link.servir(5, p);
        ASSERT_NE(e, Enlace::PACOTE) << "the large packet got through";
    }
    EXPECT_EQ(e, Enlace::PERDIDO);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 4500ms);
    EXPECT_LE(host_link.bytes_recebidos(), maior_pacote);
}

// One machine's side of a game of `passes` passes at `pass_ms` a pass:
// player 1 presses Escape at the last one, and the game ends on both at the
// same pass. What both machines agreed on is kept as a recording would keep
// it, and stepped again alone to its final state.
struct ToyGame {
    using Estado = ToyState;
    int me;
    int escaper; // the player who presses Escape
    ToyStep step;
    std::uint32_t passes;
    int pass_ms;
    std::uint32_t read = 0;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
    ToyState recorded; // the confirmed passes, stepped in order
    ToyState shown;    // the last picture

    ToyState inicio() const { return {}; }
    void passo(ToyState& s, const Entradas& in) const { step(s, in); }
    std::uint64_t resumo(const ToyState& s) const { return ToyHash{}(s); }
    bool acabou(const ToyState& s) const { return s.ended; }
    std::uint8_t ler()
    {
        std::uint8_t input = scripted_input(me, read);
        if (me == escaper && read == passes - 1)
            input |= B_ESC;
        return input;
    }
    void mostrar(const ToyState& s, int ahead)
    {
        shown = s;
        ++read;
        // A machine ahead of the other slows a little.
        next += std::chrono::microseconds(pass_ms * (ahead > 1 ? 1100 : 1000));
        std::this_thread::sleep_until(next); // the stand-in game's pace
    }
    void esperar()
    {
        next += std::chrono::milliseconds(pass_ms);
        std::this_thread::sleep_until(next); // the stand-in game's pace
    }
    void confirmada(std::uint32_t, const Entradas& in) { step(recorded, in); }
};

struct Outcome {
    FimDaRede end;
    ToyState recorded, shown;
};

Outcome play(Enlace& link, int me, ToyStep step, std::uint32_t passes, int pass_ms, int escaper = 0)
{
    ToyGame game{me, escaper, step, passes, pass_ms, 0, std::chrono::steady_clock::now(), ToyState{}, ToyState{}};
    Outcome o{jogar_em_rede(link, me, 1000 / pass_ms, game), game.recorded, game.shown};
    link.fechar();
    return o;
}

ToyState lockstep_until_escape(std::uint32_t passes, int escaper = 0)
{
    ToyState s;
    for (std::uint32_t p = 0; p < passes; ++p) {
        Entradas in = {scripted_input(0, p), scripted_input(1, p)};
        if (p == passes - 1)
            in[escaper] |= B_ESC;
        ToyStep{}(s, in);
    }
    return s;
}

// Two machines through the relay: the host's thread and the joining one.
struct Match {
    HostSide h;
    Relay relay;
    Enlace host_link, join_link;

    explicit Match(RelaySettings s) : relay([&] { s.target_port = h.port(); return s; }())
    {
        Juncao j = juntar("127.0.0.1", relay.port(), h.doorkeeper.codigo(), version);
        EXPECT_EQ(j.resultado, Juncao::ACEITO);
        join_link = std::move(j.enlace);
        host_link = h.joined.get();
    }
};

TEST(NetGame, BothMachinesEndInTheSameStateThroughDelayJitterAndLoss)
{
    Match m({0, 0, 50, 10, 0.05, 42});
    const std::uint32_t passes = 1200;
    // Random bytes at the host's own port all along.
    std::atomic<bool> over{false};
    std::thread stranger([&] {
        std::mt19937 random(5);
        while (!over) {
            send_random_datagrams(m.h.port(), 1, random);
            std::this_thread::sleep_for(2ms); // the stranger's own rate
        }
    });
    auto joiner = std::async(std::launch::async, [&] { return play(m.join_link, 1, ToyStep{}, passes, 5); });
    const Outcome host = play(m.host_link, 0, ToyStep{}, passes, 5);
    const Outcome join = joiner.get();
    over = true;
    stranger.join();

    EXPECT_EQ(host.end.status, status_feito) << host.end.mensagem;
    EXPECT_EQ(join.end.status, status_feito) << join.end.mensagem;
    // Both stop at the pass of the Escape, with the state lockstep gives.
    EXPECT_EQ(host.end.passadas, passes);
    EXPECT_EQ(join.end.passadas, passes);
    EXPECT_EQ(host.recorded, lockstep_until_escape(passes));
    EXPECT_EQ(join.recorded, host.recorded);
    // And the same last picture.
    EXPECT_EQ(host.shown, host.recorded);
    EXPECT_EQ(join.shown, host.recorded);
    EXPECT_GT(host.end.refeitas + join.end.refeitas, 0u) << "the delay must have made predictions fail";
    EXPECT_LE(host.end.pior_retrocesso, janela_de_passadas);
    EXPECT_GT(m.relay.dropped(), 0u);
    RecordProperty("worst_rollback", std::max(host.end.pior_retrocesso, join.end.pior_retrocesso));
    RecordProperty("passes_redone", int(host.end.refeitas + join.end.refeitas));
    RecordProperty("bytes_to_host", int(m.relay.bytes_to_target()));
    RecordProperty("bytes_to_joiner", int(m.relay.bytes_to_senders()));
}

TEST(NetGame, EscapeOnTheJoiningMachineEndsBothAtItsPass)
{
    Match m({0, 0, 10, 0, 0, 1});
    const std::uint32_t passes = 300;
    auto joiner = std::async(std::launch::async, [&] { return play(m.join_link, 1, ToyStep{}, passes, 2, 1); });
    const Outcome host = play(m.host_link, 0, ToyStep{}, passes, 2, 1);
    const Outcome join = joiner.get();
    for (const Outcome* o : {&host, &join}) {
        EXPECT_EQ(o->end.status, status_feito) << o->end.mensagem;
        EXPECT_EQ(o->end.passadas, passes);
        EXPECT_EQ(o->recorded, lockstep_until_escape(passes, 1));
    }
}

TEST(NetGame, AFaultInOneMachineIsFoundByTheHashExchangeAndNamed)
{
    Match m({0, 0, 5, 0, 0, 1});
    auto joiner = std::async(std::launch::async, [&] { return play(m.join_link, 1, ToyStep{2}, 1000, 2); });
    const Outcome host = play(m.host_link, 0, ToyStep{1}, 1000, 2);
    const Outcome join = joiner.get();
    for (const Outcome* o : {&host, &join}) {
        EXPECT_EQ(o->end.status, status_divergente);
        EXPECT_EQ(o->end.mensagem, "the two machines differ at pass 60");
    }
}

TEST(NetGame, APeerThatGoesSilentIsLost)
{
    Match m({0, 0, 1, 0, 0, 1});
    std::atomic<bool> cut{false};
    auto joiner = std::async(std::launch::async, [&] { return play(m.join_link, 1, ToyStep{}, 1000000, 2); });
    std::thread cutter([&] {
        std::this_thread::sleep_for(300ms); // the cut comes mid-game: any time will do
        m.relay.cut();
        cut = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const Outcome host = play(m.host_link, 0, ToyStep{}, 1000000, 2);
    const Outcome join = joiner.get();
    cutter.join();
    EXPECT_TRUE(cut);
    EXPECT_EQ(host.end.status, status_perdido);
    EXPECT_EQ(join.end.status, status_perdido);
    EXPECT_FALSE(join.end.mensagem.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
}

// A peer that keeps sending, but nothing that brings a new pass both agree
// on (the same stale inputs again and again, or joins), or a host that only
// keeps ENet's connection alive: the other machine ends the game as a lost
// peer after the silence limit, and obeys its own Escape sooner than that.
TEST(NetGame, APeerThatBringsNoNewPassIsLostAndEscapeIsObeyed)
{
    const struct {
        const char* what;
        int honest;      // the machine that plays: 0 host, 1 joiner
        TipoDePacote sent;       // what the other sends, again and again
        bool escape;     // the honest player presses Escape at pass 10
    } cases[] = {
        {"stale inputs to the host", 0, TipoDePacote::COMANDOS, false},
        {"joins to the host", 0, TipoDePacote::PEDIDO, false},
        {"keep-alives to the joiner", 1, TipoDePacote::ACEITE, false},
        {"stale inputs to the joiner, Escape", 1, TipoDePacote::COMANDOS, true},
        {"joins to the host, Escape", 0, TipoDePacote::PEDIDO, true},
    };
    for (const auto& c : cases) {
        // With Escape the silence limit is a minute: Escape alone ends it.
        const LimitesDaRede limits{c.escape ? 60000u : 400u, 2000, 300};
        HostSide h(no_limits, limits);
        Juncao j = juntar("127.0.0.1", h.port(), h.doorkeeper.codigo(), version, {}, limits);
        ASSERT_EQ(j.resultado, Juncao::ACEITO) << c.what;
        Enlace host_link = h.joined.get();
        Enlace& honest = c.honest ? j.enlace : host_link;
        Enlace& other = c.honest ? host_link : j.enlace;
        std::atomic<bool> over{false};
        std::thread stalling([&] {
            Pacote p;
            p.tipo = c.sent;
            p.primeira = 0;
            p.quantas = 1;
            p.recebidas = 0;
            p.codigo = 1;
            p.versao = version;
            p.fps = 200;
            // Bounded: the honest side ends long before.
            for (int i = 0; i < 20000 && !over; ++i) {
                if (c.sent != TipoDePacote::ACEITE)
                    other.enviar(p);
                Pacote in;
                other.servir(1, in);
            }
        });
        const Outcome o = play(honest, c.honest, ToyStep{}, c.escape ? 10 : 1000000, 2, c.escape ? c.honest : 0);
        over = true;
        stalling.join();
        EXPECT_EQ(o.end.status, status_perdido) << c.what << ": " << o.end.mensagem;
        EXPECT_LE(o.end.passadas, 1u) << c.what;
        EXPECT_NE(o.end.mensagem.find(c.escape ? "did not answer the end" : "nothing new from it"), std::string::npos)
            << c.what << ": " << o.end.mensagem;
    }
}

// A stranger floods the host's port all through a game: its datagrams are
// dropped as they arrive, the peer's are all read, and the game ends as it
// should on both machines.
TEST(NetGame, AStrangersFloodNeitherEndsNorStarvesTheGame)
{
    Match m({0, 0, 2, 0, 0, 1});
    const std::uint32_t passes = 600;
    std::atomic<bool> over{false};
    std::atomic<int> sent{0};
    std::thread stranger([&] {
        std::mt19937 random(11);
        for (int i = 0; i < 5000 && !over; ++i) {
            send_random_datagrams(m.h.port(), 500, random);
            sent += 500;
        }
    });
    auto joiner = std::async(std::launch::async, [&] { return play(m.join_link, 1, ToyStep{}, passes, 5); });
    const Outcome host = play(m.host_link, 0, ToyStep{}, passes, 5);
    const Outcome join = joiner.get();
    over = true;
    stranger.join();
    for (const Outcome* o : {&host, &join}) {
        EXPECT_EQ(o->end.status, status_feito) << o->end.mensagem;
        EXPECT_EQ(o->end.passadas, passes);
        EXPECT_EQ(o->recorded, lockstep_until_escape(passes));
    }
    RecordProperty("stranger_datagrams", sent.load());
}

} // namespace
