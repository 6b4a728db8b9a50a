#include "net/enlace.h"

#include <enet/enet.h>

#include <cstdlib>
#include <utility>

std::uint32_t relogio_da_rede() { return enet_time_get(); }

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

namespace {

// Datagrams the last enet_host_service of this thread read, whoever sent them.
thread_local int lidos = 0;
// The mark on the peer a game is played with.
char marca_do_par;

// Read on only when it comes from the marked peer's address and port (1
// drops the datagram, before ENet does anything with it).
int ENET_CALLBACK filtrar(ENetHost* host, ENetEvent*)
{
    ++lidos;
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        const ENetPeer& p = host->peers[i];
        if (p.data == &marca_do_par && p.address.host == host->receivedAddress.host &&
            p.address.port == host->receivedAddress.port)
            return 0;
    }
    return 1;
}

// Serves `host` until its socket is empty, an event comes (1, in `e`) or,
// under a flood, the time `ate` has come; the first call waits up to `ms`.
int servir_tudo(ENetHost* host, ENetEvent& e, int ms, std::uint32_t ate)
{
    for (;;) {
        lidos = 0;
        const int r = enet_host_service(host, &e, enet_uint32(ms < 0 ? 0 : ms));
        ms = 0;
        if (r != 0 || lidos == 0 || std::int32_t(enet_time_get() - ate) >= 0)
            return r;
    }
}

} // namespace

void so_do_par(ENetHost* host, ENetPeer* par)
{
    for (std::size_t i = 0; i < host->peerCount; ++i)
        if (host->peers[i].data == &marca_do_par)
            host->peers[i].data = nullptr;
    par->data = &marca_do_par;
    host->intercept = filtrar;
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

Enlace::Enlace(ENetHost* host, ENetPeer* par, LimitesDaRede limites)
    : host_(host), par_(par), limites_(limites), ouvido_(enet_time_get())
{
    // Whoever else still holds a slot is let go at once: nobody but the
    // peer is answered from now on.
    for (std::size_t i = 0; i < host_->peerCount; ++i)
        if (&host_->peers[i] != par_ && host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
            enet_peer_reset(&host_->peers[i]);
    so_do_par(host_, par_);
}

// The members' defaults are set first, so the assignment finds a null host_ and destroys nothing.
Enlace::Enlace(Enlace&& o) noexcept { *this = std::move(o); }

Enlace& Enlace::operator=(Enlace&& o) noexcept
{
    if (this != &o) {
        if (host_)
            enet_host_destroy(host_);
        host_ = std::exchange(o.host_, nullptr);
        par_ = std::exchange(o.par_, nullptr);
        limites_ = o.limites_;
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

Enlace::Evento Enlace::servir(int ms, Pacote& p)
{
    return servir(ms, p, enet_time_get() + std::uint32_t(ms < 0 ? 0 : ms) + leitura_maxima_ms);
}

Enlace::Evento Enlace::servir(int ms, Pacote& p, std::uint32_t ate)
{
    if (!host_ || !par_)
        return PERDIDO;
    ENetEvent e;
    for (;;) {
        const int r = servir_tudo(host_, e, ms, ate);
        ms = 0;
        if (r < 0)
            return PERDIDO;
        if (r == 0)
            break;
        if (e.type == ENET_EVENT_TYPE_DISCONNECT && e.peer == par_) {
            par_ = nullptr;
            return PERDIDO;
        }
        if (e.type != ENET_EVENT_TYPE_RECEIVE)
            continue;
        const bool nosso = e.peer == par_ &&
                           ler_pacote(e.packet->data, e.packet->dataLength, p) == LeituraDoPacote::OK;
        if (e.peer == par_)
            recebidos_ += e.packet->dataLength;
        enet_packet_destroy(e.packet);
        if (nosso) {
            ouvido_ = enet_time_get();
            return PACOTE;
        }
        ++descartados_;
    }
    if (enet_uint32(enet_time_get() - ouvido_) > limites_.silencio_ms)
        return PERDIDO;
    return NADA;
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
