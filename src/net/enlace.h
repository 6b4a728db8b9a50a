#ifndef ENLACE_H
#define ENLACE_H

#include <cstdint>
#include <string>

#include "net/pacote.h"

struct _ENetHost;
struct _ENetPeer;

// ENet under the game: its handshake, keep-alive and time-out. A peer
// unheard of for `prazo_ms` is lost. What a stranger may make us hold is
// bounded: one packet at most `maior_pacote_enet` bytes, and no more than
// `maior_espera_enet` waiting to be read (ENet's own defaults are 32 MiB).
constexpr std::uint32_t prazo_ms = 5000;
constexpr std::size_t maior_pacote_enet = 4096;
constexpr std::size_t maior_espera_enet = 8192;
// The default port of --host.
constexpr std::uint16_t porta_padrao = 27960;

// Starts ENet once per process; false if it cannot.
bool iniciar_enet();

// "HOST[:PORT]" or ":PORT" or "PORT"-less forms into an IPv4 address and a
// port (`porta` keeps its value when none is given). False with the reason.
bool ler_endereco(const std::string& texto, std::string& nome, std::uint16_t& porta,
                  std::string& erro);

// The connection with the other machine once it has joined. The host keeps
// its second slot to answer anyone else with a refusal.
class Enlace {
public:
    Enlace() = default;
    Enlace(_ENetHost* host, _ENetPeer* par);
    Enlace(const Enlace&) = delete;
    Enlace& operator=(const Enlace&) = delete;
    Enlace(Enlace&& o) noexcept;
    Enlace& operator=(Enlace&& o) noexcept;
    ~Enlace();

    enum Evento { NADA, PACOTE, PERDIDO };
    // Waits up to `ms` for one event. PACOTE fills `p` with a packet that
    // passed the reader; packets that did not are dropped and counted. A
    // peer that keeps ENet's connection alive but has sent no packet we take
    // for `prazo_ms` is lost too.
    Evento servir(int ms, Pacote& p);
    // Game packets are small and need no resend: each repeats the last
    // passes. Answers of the handshake go reliably.
    bool enviar(const Pacote& p, bool confiavel = false);
    // Sends what waits and says goodbye.
    void fechar();

    bool ligado() const { return par_ != nullptr; }
    std::uint64_t descartados() const { return descartados_; }
    std::uint64_t bytes_enviados() const { return enviados_; }
    std::uint64_t bytes_recebidos() const { return recebidos_; }
    _ENetHost* host() const { return host_; }

private:
    void recusar(_ENetPeer* estranho);
    _ENetHost* host_ = nullptr;
    _ENetPeer* par_ = nullptr;
    std::uint64_t descartados_ = 0;
    std::uint64_t enviados_ = 0;
    std::uint64_t recebidos_ = 0;
    std::uint32_t ouvido_ = 0; // ENet's time of the last packet taken
};

// The limits and the time-out on an ENet host and a peer of it.
void limitar_host(_ENetHost* host);
void limitar_par(_ENetPeer* par);
// Sends `p` to `par`; reliably if asked.
bool enviar_para(_ENetPeer* par, const Pacote& p, bool confiavel);

#endif
