#ifndef ENLACE_H
#define ENLACE_H

#include <cstdint>
#include <string>

#include "net/pacote.h"
#include "settings/endereco.h"

struct _ENetHost;
struct _ENetPeer;

// ENet under the game: its handshake, keep-alive and time-out. What a
// stranger may make us hold is bounded: one packet at most
// `maior_pacote_enet` bytes, and no more than `maior_espera_enet` waiting to
// be read (ENet's own defaults are 32 MiB).
constexpr std::uint32_t prazo_ms = 5000;
constexpr std::size_t maior_pacote_enet = 4096;
constexpr std::size_t maior_espera_enet = 8192;
// A flood beyond what this machine can read is read this long a pass, then
// the pass goes on.
constexpr std::uint32_t leitura_maxima_ms = 100;
// The default port of --host.
constexpr std::uint16_t porta_padrao = 27960;
// The peer slots of the host: the joined player's, and room for joins
// being answered.
constexpr std::size_t lugares_do_anfitriao = 4;

// How long a net game waits on the other machine; a test may make them short.
struct LimitesDaRede {
    // No packet taken, or no new pass both machines agree on, for this
    // long: the other machine is lost.
    std::uint32_t silencio_ms = prazo_ms;
    // A connection that has not asked to join by then is dropped.
    std::uint32_t juncao_ms = 2000;
    // After this machine's Escape or request to leave, the time the other
    // has to agree on the end before this one leaves alone.
    std::uint32_t saida_ms = 1000;
};

// ENet's clock, in ms; it wraps.
std::uint32_t relogio_da_rede();

// Starts ENet once per process; false if it cannot.
bool iniciar_enet();

// The connection with the other machine once it has joined. From then on
// the datagrams of anyone else are dropped as they arrive, before ENet
// reads them.
class Enlace {
public:
    Enlace() = default;
    Enlace(_ENetHost* host, _ENetPeer* par, LimitesDaRede limites = {});
    Enlace(const Enlace&) = delete;
    Enlace& operator=(const Enlace&) = delete;
    Enlace(Enlace&& o) noexcept;
    Enlace& operator=(Enlace&& o) noexcept;
    ~Enlace();

    enum Evento { NADA, PACOTE, PERDIDO };
    // Waits up to `ms` for one event, reading the socket until it is empty.
    // PACOTE fills `p` with a packet that passed the reader; packets that
    // did not are dropped and counted. A peer that keeps ENet's connection
    // alive but has sent no packet we take for the silence limit is lost
    // too, judged after what waits has been read.
    Evento servir(int ms, Pacote& p);
    // ... reading for a flood no later than `ate`, on ENet's clock.
    Evento servir(int ms, Pacote& p, std::uint32_t ate);
    // Game packets are small and need no resend: each repeats the last
    // passes. Answers of the handshake go reliably.
    bool enviar(const Pacote& p, bool confiavel = false);
    // Sends what waits and says goodbye.
    void fechar();

    bool ligado() const { return par_ != nullptr; }
    const LimitesDaRede& limites() const { return limites_; }
    std::uint64_t descartados() const { return descartados_; }
    std::uint64_t bytes_enviados() const { return enviados_; }
    std::uint64_t bytes_recebidos() const { return recebidos_; }
    _ENetHost* host() const { return host_; }

private:
    _ENetHost* host_ = nullptr;
    _ENetPeer* par_ = nullptr;
    LimitesDaRede limites_;
    std::uint64_t descartados_ = 0;
    std::uint64_t enviados_ = 0;
    std::uint64_t recebidos_ = 0;
    std::uint32_t ouvido_ = 0; // ENet's time of the last packet taken
};

// The limits and the time-out on an ENet host and a peer of it.
void limitar_host(_ENetHost* host);
void limitar_par(_ENetPeer* par);
// From now on `host` reads the datagrams of `par` alone.
void so_do_par(_ENetHost* host, _ENetPeer* par);
// Sends `p` to `par`; reliably if asked.
bool enviar_para(_ENetPeer* par, const Pacote& p, bool confiavel);

#endif
