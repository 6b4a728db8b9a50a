/*
 * Listens on one port until a player is accepted, then hands the live connection on. abrir has to
 * succeed first; the caller then repeats esperar, which serves at most one ENet event per call,
 * until it returns JUNTOU. enlace then moves host and peer out, and this object is left with
 * neither. The peers' data field carries the connect time from one call of esperar to the next.
 */
#include "net/anfitriao.h"

#include <enet/enet.h>

#include <cstdint>

Anfitriao::~Anfitriao()
{
    if (host_)
        enet_host_destroy(host_);
}

bool Anfitriao::abrir(const std::string& nome, std::uint16_t porta, std::string& erro)
{
    if (!iniciar_enet()) {
        erro = "the network cannot be started";
        return false;
    }
    ENetAddress endereco;
    endereco.host = ENET_HOST_ANY;
    endereco.port = porta;
    // The name is tried as a numeric address first, so a DNS lookup happens only when that fails.
    if (!nome.empty() && enet_address_set_host_ip(&endereco, nome.c_str()) != 0 &&
        enet_address_set_host(&endereco, nome.c_str()) != 0) {
        erro = "no such address: " + nome;
        return false;
    }
    // Two peers, one channel, and no bandwidth limit in either direction.
    host_ = enet_host_create(&endereco, 2, 1, 0, 0);
    if (!host_) {
        erro = "cannot listen on port " + std::to_string(porta) + " (in use?)";
        return false;
    }
    limitar_host(host_);
    // Read back from the host, because asking for port 0 lets the system choose one.
    porta_ = host_->address.port;
    return true;
}

Anfitriao::Evento Anfitriao::esperar(int ms, const Pacote& aceite)
{
    // Once a player has joined, the host is no longer served here: further calls repeat JUNTOU
    // until enlace is called.
    if (!host_ || juntou_)
        return juntou_ ? JUNTOU : NADA;
    // Let go of whoever connected and never asked to join.
    // (Each peer's data holds the time it connected, plus one.)
    for (std::size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer* p = &host_->peers[i];
        // Zero means that no join is awaited from this peer. The extra one in the stored time
        // keeps a connection made at time 0 from looking like that.
        const auto desde = reinterpret_cast<std::uintptr_t>(p->data);
        if (p->state == ENET_PEER_STATE_CONNECTED && desde &&
            enet_uint32(enet_time_get() - enet_uint32(desde - 1)) > prazo_ms) {
            p->data = nullptr;
            enet_peer_disconnect(p, 0);
        }
    }
    ENetEvent e;
    // A negative wait would become a huge unsigned one, so it is cut to 0, which polls without
    // blocking.
    const int r = enet_host_service(host_, &e, enet_uint32(ms < 0 ? 0 : ms));
    if (r <= 0)
        return NADA;

    switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
        limitar_par(e.peer);
        e.peer->data = reinterpret_cast<void*>(std::uintptr_t(enet_time_get()) + 1);
        return NADA;
    case ENET_EVENT_TYPE_DISCONNECT:
        e.peer->data = nullptr;
        return NADA;
    case ENET_EVENT_TYPE_RECEIVE: {
        Pacote p;
        const Leitura l = ler_pacote(e.packet->data, e.packet->dataLength, p);
        enet_packet_destroy(e.packet);
        // Only a join is read before a player has joined.
        if (p.tipo != Tipo::PEDIDO || (l != Leitura::OK && l != Leitura::PROTOCOLO)) {
            ++descartados_;
            return NADA;
        }
        // A join in another protocol gets this far too, so that its sender is told the reason
        // instead of being met with silence.
        const Porteiro::Resposta resposta = porteiro_.avaliar(l, p);
        if (resposta.aceito) {
            enviar_para(e.peer, aceite, true);
            // Out now: the game's loop may not serve the host for a while.
            enet_host_flush(host_);
            porteiro_.ocupar();
            e.peer->data = nullptr;
            juntou_ = e.peer;
            return JUNTOU;
        }
        Pacote recusa;
        recusa.tipo = Tipo::RECUSA;
        recusa.motivo = resposta.motivo;
        enviar_para(e.peer, recusa, true);
        // The later form lets the queued refusal leave before the connection closes; a plain
        // disconnect would drop it.
        enet_peer_disconnect_later(e.peer, 0);
        e.peer->data = nullptr;
        motivo_ = resposta.motivo;
        return resposta.codigo_novo ? CODIGO_NOVO : RECUSOU;
    }
    default:
        return NADA;
    }
}

Enlace Anfitriao::enlace()
{
    if (!juntou_)
        return Enlace();
    // Whoever else waits is let go: from now on the game's connection
    // answers any other peer with a refusal.
    for (std::size_t i = 0; i < host_->peerCount; ++i)
        if (&host_->peers[i] != juntou_ && host_->peers[i].state == ENET_PEER_STATE_CONNECTED)
            enet_peer_disconnect(&host_->peers[i], 0);
    enet_host_flush(host_);
    // The connection now owns the host. Clearing host_ keeps the destructor from destroying it a
    // second time.
    Enlace e(host_, juntou_);
    host_ = nullptr;
    juntou_ = nullptr;
    return e;
}
