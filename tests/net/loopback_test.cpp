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
    p.tipo = Tipo::ACEITE;
    p.fps = 200;
    p.regras = "regatta=no";
    return p;
}

// A host on a free port of 127.0.0.1, served in its own thread until a
// player joins or the time is up; it counts what it refused.
struct HostSide {
    std::uint32_t next_code = 123456;
    Porteiro doorkeeper{version, [this] { return next_code++; }};
    Anfitriao host{doorkeeper};
    std::atomic<int> refused{0}, new_codes{0};
    std::atomic<bool> stop{false};
    std::future<Enlace> joined;

    HostSide()
    {
        std::string error;
        EXPECT_TRUE(host.abrir("127.0.0.1", 0, error)) << error;
        joined = std::async(std::launch::async, [this] {
            const auto end = std::chrono::steady_clock::now() + 20s;
            while (!stop && std::chrono::steady_clock::now() < end) {
                switch (host.esperar(5, welcome())) {
                case Anfitriao::JUNTOU: return host.enlace();
                case Anfitriao::CODIGO_NOVO: ++new_codes; [[fallthrough]];
                case Anfitriao::RECUSOU: ++refused; break;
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

TEST(Join, RefusalsSayWhyAndFiveWrongCodesSpendTheCode)
{
    HostSide h;
    const std::uint32_t code = h.doorkeeper.codigo();

    Juncao j = juntar("127.0.0.1", h.port(), code, "0.9.0");
    EXPECT_EQ(j.resultado, Juncao::RECUSADO);
    EXPECT_EQ(j.motivo, Motivo::VERSAO);

    for (int i = 0; i < erros_por_codigo; ++i) {
        j = juntar("127.0.0.1", h.port(), (code + 1) % codigos, version);
        EXPECT_EQ(j.resultado, Juncao::RECUSADO);
        EXPECT_EQ(j.motivo, Motivo::CODIGO);
    }
    EXPECT_EQ(h.new_codes, 1);
    EXPECT_EQ(h.refused, 1 + erros_por_codigo);
    EXPECT_EQ(juntar("127.0.0.1", h.port(), code, version).motivo, Motivo::CODIGO) << "the old code is spent";

    j = juntar("127.0.0.1", h.port(), h.doorkeeper.codigo(), version);
    ASSERT_EQ(j.resultado, Juncao::ACEITO);
    EXPECT_EQ(j.aceite.fps, 200);
    EXPECT_EQ(j.aceite.regras, "regatta=no");
    Enlace host_link = h.joined.get();
    ASSERT_TRUE(host_link.ligado());

    // A third machine is refused through the host's second slot while the
    // game goes on.
    auto third = std::async(std::launch::async,
                            [&] { return juntar("127.0.0.1", h.port(), h.doorkeeper.codigo(), version); });
    Pacote p;
    while (third.wait_for(0ms) != std::future_status::ready)
        ASSERT_NE(host_link.servir(5, p), Enlace::PERDIDO);
    const Juncao refused = third.get();
    EXPECT_EQ(refused.resultado, Juncao::RECUSADO);
    EXPECT_EQ(refused.motivo, Motivo::CHEIO);
    EXPECT_TRUE(host_link.ligado());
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
    char code[7] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "host: port %u, code %6[0-9]", &port, code), 2) << line;
    EXPECT_NE(line.find("(join at 127.0.0.1)"), std::string::npos) << line;
    std::uint32_t right = 0;
    ASSERT_TRUE(ler_codigo(code, right));

    const std::string at = "127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(juntar_se(at, (right + 1) % codigos, version, join_err.f).status, status_recusado);
    EXPECT_EQ(juntar_se(at, right, "0.0.1", join_err.f).status, status_recusado);
    // The discard port: nobody answers, and that is told within the time-out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(juntar_se("127.0.0.1:9", right, version, join_err.f).status, status_perdido);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
    EXPECT_EQ(juntar_se("127.0.0.1:x", right, version, join_err.f).status, status_uso);
    Abertura joined = juntar_se(at, right, version, join_err.f);
    ASSERT_EQ(joined.status, status_feito);
    EXPECT_EQ(joined.aceite.fps, 200);
    Abertura h = host.get();
    EXPECT_EQ(h.status, status_feito);
    EXPECT_TRUE(h.enlace.ligado());

    EXPECT_EQ(join_err.str(), "barcos: the host refused the join: wrong session code\n"
                              "barcos: the host refused the join: another version of the game\n"
                              "barcos: no host answers at 127.0.0.1:9\n"
                              "barcos: --join: the port must be a number from 1 to 65535: x\n");
    EXPECT_EQ(host_err.str(), "barcos: refused a join: wrong session code\n"
                              "barcos: refused a join: another version of the game\n");
    EXPECT_EQ(host_out.str(), line + "\nhost: a player joined\n");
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
    // It never asked to join: it is let go after the time-out.
    const auto start = std::chrono::steady_clock::now();
    bool let_go = false;
    while (!let_go && std::chrono::steady_clock::now() - start < 10s)
        let_go = enet_host_service(stranger, &e, 20) > 0 && e.type == ENET_EVENT_TYPE_DISCONNECT;
    EXPECT_TRUE(let_go);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 4500ms);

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
        std::this_thread::sleep_until(next);
    }
    void esperar()
    {
        next += std::chrono::milliseconds(pass_ms);
        std::this_thread::sleep_until(next);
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
            std::this_thread::sleep_for(2ms);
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
        std::this_thread::sleep_for(300ms);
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

} // namespace
