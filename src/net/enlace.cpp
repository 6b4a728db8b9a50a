/*
 * Wraps ENet for both sides of the game: start-up, address parsing, limits, sending, and the
 * connection that lives on after the join. An Enlace owns its ENet host, and the peer is part of
 * that host, so the two move together and go together. servir brings in one event per call and
 * enviar pushes packets out at once. After a disconnect par_ is null: servir then reports PERDIDO
 * and enviar returns false.
 */
#include "net/enlace.h"

#include <enet/enet.h>

#include <cstdlib>
#include <utility>

bool iniciar_enet()
{
    // A static initializer runs once, even with several threads calling. A failure is remembered
    // too, and not tried again.
    static const bool iniciado = [] {
        if (enet_initialize() != 0)
            return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return iniciado;
}

bool ler_endereco(const std::string& texto, std::string& nome, std::uint16_t& porta,
                  std::string& erro)
{
    const std::size_t dois = texto.rfind(':');
    // Without a colon dois is npos, so the whole text is the name and porta is left alone.
    nome = texto.substr(0, dois);
    if (dois != std::string::npos) {
        const std::string p = texto.substr(dois + 1);
        unsigned long v = 0;
        // Five digits at most keep the conversion from overflowing; 65536 to 99999 are then caught
        // by the range check.
        bool ok = !p.empty() && p.size() <= 5;
        for (char c : p)
            ok = ok && c >= '0' && c <= '9';
        if (ok)
            v = std::strtoul(p.c_str(), nullptr, 10);
        if (!ok || v < 1 || v > 65535) {
            erro = "the port must be a number from 1 to 65535: " + p;
            return false;
        }
        porta = std::uint16_t(v);
    }
    // The split was at the last colon, so one still in the name means an IPv6 form or a stray
    // second port.
    if (nome.find(':') != std::string::npos) {
        erro = "only IPv4 addresses and host names are understood: " + texto;
        return false;
    }
    return true;
}

void limitar_host(ENetHost* host)
{
    host->maximumPacketSize = maior_pacote_enet;
    host->maximumWaitingData = maior_espera_enet;
}

void limitar_par(ENetPeer* par)
{
    // Minimum and maximum are equal, so unacknowledged reliable data ends the connection after
    // prazo_ms whatever the round-trip time.
    enet_peer_timeout(par, ENET_PEER_TIMEOUT_LIMIT, prazo_ms, prazo_ms);
}

bool enviar_para(ENetPeer* par, const Pacote& p, bool confiavel)
{
    std::uint8_t bytes[maior_pacote];
    const std::size_t n = escrever_pacote(p, bytes);
    if (!n)
        return false;
    ENetPacket* pacote = enet_packet_create(bytes, n, confiavel ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!pacote)
        return false;
    // ENet takes the packet over when the send succeeds; after a failure it is still ours to
    // destroy.
    if (enet_peer_send(par, 0, pacote) != 0) {
        enet_packet_destroy(pacote);
        return false;
    }
    return true;
}

// Counting from now gives a new connection the full prazo_ms before its first packet is due.
Enlace::Enlace(ENetHost* host, ENetPeer* par) : host_(host), par_(par), ouvido_(enet_time_get()) {}

// The members' defaults are set first, so the assignment finds a null host_ and destroys nothing.
Enlace::Enlace(Enlace&& o) noexcept { *this = std::move(o); }

Enlace& Enlace::operator=(Enlace&& o) noexcept
{
    if (this != &o) {
        if (host_)
            enet_host_destroy(host_);
        // The source is left without host or peer, so its destructor does nothing.
        host_ = std::exchange(o.host_, nullptr);
        par_ = std::exchange(o.par_, nullptr);
        descartados_ = o.descartados_;
        enviados_ = o.enviados_;
        recebidos_ = o.recebidos_;
        ouvido_ = o.ouvido_;
    }
    return *this;
}

Enlace::~Enlace()
{
    if (host_)
        enet_host_destroy(host_);
}

void Enlace::recusar(ENetPeer* estranho)
{
    Pacote p;
    p.tipo = Tipo::RECUSA;
    p.motivo = Motivo::CHEIO;
    enviar_para(estranho, p, true);
    enet_peer_disconnect_later(estranho, 0);
}

Enlace::Evento Enlace::servir(int ms, Pacote& p)
{
    if (!host_ || !par_)
        return PERDIDO;
    // Tested before the wait. ENet's own pings keep its connection alive but do not renew ouvido_,
    // so a peer that sends nothing readable still runs out of time.
    if (enet_uint32(enet_time_get() - ouvido_) > prazo_ms)
        return PERDIDO;
    ENetEvent e;
    const int r = enet_host_service(host_, &e, enet_uint32(ms < 0 ? 0 : ms));
    if (r < 0)
        return PERDIDO;
    if (r == 0)
        return NADA;
    switch (e.type) {
    // The player's own connect event was consumed before this object took over, so a new one comes
    // from somebody else.
    case ENET_EVENT_TYPE_CONNECT:
        // Anyone else gets the refusal through the second slot.
        limitar_par(e.peer);
        recusar(e.peer);
        return NADA;
    case ENET_EVENT_TYPE_DISCONNECT:
        // A refused stranger leaving does not end the game.
        if (e.peer != par_)
            return NADA;
        par_ = nullptr;
        return PERDIDO;
    case ENET_EVENT_TYPE_RECEIVE: {
        Evento ev = NADA;
        if (e.peer == par_) {
            recebidos_ += e.packet->dataLength;
            if (ler_pacote(e.packet->data, e.packet->dataLength, p) == Leitura::OK) {
                ev = PACOTE;
                // Renewed only by a packet that passed the reader; malformed ones do not extend
                // the time.
                ouvido_ = enet_time_get();
            }
            else
                ++descartados_;
        } else {
            ++descartados_;
        }
        enet_packet_destroy(e.packet);
        return ev;
    }
    default:
        return NADA;
    }
}

bool Enlace::enviar(const Pacote& p, bool confiavel)
{
    if (!par_)
        return false;
    std::uint8_t bytes[maior_pacote];
    enviados_ += escrever_pacote(p, bytes);
    if (!enviar_para(par_, p, confiavel))
        return false;
    // Out at once, not at the next pass's read: that would add a pass.
    enet_host_flush(host_);
    return true;
}

void Enlace::fechar()
{
    if (!host_)
        return;
    if (par_) {
        enet_peer_disconnect_later(par_, 0);
        // A moment for the goodbye (and what was queued before it) to leave.
        ENetEvent e;
        // At most 20 waits of 10 ms, so closing takes about 200 ms when the other side does not
        // answer.
        for (int i = 0; i < 20; ++i) {
            const int r = enet_host_service(host_, &e, 10);
            if (r < 0 || (r > 0 && e.type == ENET_EVENT_TYPE_DISCONNECT && e.peer == par_))
                break;
            // Packets that still arrive belong to us once delivered, and would leak if not
            // destroyed.
            if (r > 0 && e.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(e.packet);
        }
        // Frees the slot without notifying the peer, whether or not the goodbye was acknowledged.
        // The host itself stays until destruction.
        enet_peer_reset(par_);
        par_ = nullptr;
    }
    enet_host_flush(host_);
}
