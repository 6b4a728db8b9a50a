/*
 * Runs the listening side of a join over ENet: it opens the host, drops peers that hold a slot too
 * long, and puts each join request to the porteiro. abrir comes first; esperar is then called
 * again and again, each call handling one event at most, until it reports a join. enlace then
 * hands the ENet host and the joined peer over, and this object is left with neither.
 * endereco_visto borrows the same socket directly, past ENet, so it belongs between abrir and the
 * first esperar.
 */
#include "net/anfitriao.h"

#include <enet/enet.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

// Before anyone has joined: a connect from an address that holds no slot,
// with every slot taken, frees the slot heard from longest ago, so that a
// stranger's connects never keep an honest one out.
int ENET_CALLBACK abrir_lugar(ENetHost* host, ENetEvent*)
{
    // Only a connect (addressed to no peer yet) can want a slot.
    const enet_uint8* d = host->receivedData;
    // ENet's header starts with the peer id, high byte first, with flags in the upper bits. Bytes
    // 8F FF give 0x8FFF, and masked 0xFFF, the id that means no peer yet; any other id belongs to
    // a slot already held.
    if (host->receivedDataLength < 2 || ((d[0] << 8 | d[1]) & ENET_PROTOCOL_MAXIMUM_PEER_ID) !=
                                            ENET_PROTOCOL_MAXIMUM_PEER_ID)
        return 0;
    ENetPeer* calado = nullptr;
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer& p = host->peers[i];
        if (p.state == ENET_PEER_STATE_DISCONNECTED)
            return 0;
        // This address already has a slot, so the datagram may be its connect sent again; freeing
        // a slot for it would cost another peer its place.
        if (p.address.host == host->receivedAddress.host && p.address.port == host->receivedAddress.port)
            return 0;
        // The unsigned difference gives the silence's length even after the clock wraps, where
        // comparing the two times would not.
        if (!calado || enet_uint32(host->serviceTime - p.lastReceiveTime) >
                           enet_uint32(host->serviceTime - calado->lastReceiveTime))
            calado = &p;
    }
    // The reset sends nothing to the old peer and frees the slot at once, in time for ENet to give
    // it to this same connect.
    if (calado)
        enet_peer_reset(calado);
    // Zero lets ENet go on to handle the datagram as usual.
    return 0;
}

} // namespace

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
    // A numeric address is tried first; only a name that is not one goes to the resolver.
    if (!nome.empty() && enet_address_set_host_ip(&endereco, nome.c_str()) != 0 &&
        enet_address_set_host(&endereco, nome.c_str()) != 0) {
        erro = "no such address: " + nome;
        return false;
    }
    // Cleared so that an error left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    host_ = enet_host_create(&endereco, lugares_do_anfitriao, 1, 0, 0);
    if (!host_) {
        const int porque = errno;
        if (porque == EADDRNOTAVAIL)
            erro = "this machine has no address " + nome;
        else
            erro = "cannot listen on port " + std::to_string(porta) +
                   (porque ? std::string(" (") + std::strerror(porque) + ")" : "");
        return false;
    }
    limitar_host(host_);
    host_->intercept = abrir_lugar;
    porta_ = host_->address.port;
    return true;
}

// `lugares_` runs parallel to ENet's peers, by index. Time counts from when this method first sees
// a connection, not from its last packet, so a peer cannot keep its slot by sending other things.
void Anfitriao::largar_os_calados()
{
    const enet_uint32 agora = enet_time_get();
    for (std::size_t i = 0; i < host_->peerCount && i < lugares_.size(); ++i) {
        ENetPeer& p = host_->peers[i];
        Lugar& l = lugares_[i];
        if (p.state == ENET_PEER_STATE_DISCONNECTED) {
            l.ocupado = false;
            continue;
        }
        // A different connection id means the slot changed hands between two calls; the newcomer
        // gets a fresh start, not the old peer's time.
        if (!l.ocupado || l.conexao != p.connectID) {
            l = Lugar{p.connectID, agora, true};
            continue;
        }
        // Unsigned again for the wrap: seen at 4294967000 and looked at when the clock reads 200,
        // the peer has been there 496 ms.
        if (enet_uint32(agora - l.desde) > limites_.juncao_ms) {
            // A connected peer is told; a half-open one is only forgotten.
            if (p.state == ENET_PEER_STATE_CONNECTED)
                enet_peer_disconnect_now(&p, 0);
            else
                enet_peer_reset(&p);
            l.ocupado = false;
            ++largados_;
        }
    }
}

Anfitriao::Evento Anfitriao::esperar(int ms, const Pacote& aceite)
{
    // Once a player is in, the host is no longer served here: JUNTOU is repeated until enlace
    // takes the connection, and NADA is returned after that.
    if (!host_ || juntou_)
        return juntou_ ? JUNTOU : NADA;
    largar_os_calados();
    ENetEvent e;
    const int r = enet_host_service(host_, &e, enet_uint32(ms < 0 ? 0 : ms));
    if (r <= 0)
        return NADA;

    switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
        limitar_par(e.peer);
        return NADA;
    case ENET_EVENT_TYPE_RECEIVE: {
        Pacote p;
        // The event hands over the packet, so it is read into `p` first and then destroyed on
        // every path, kept or not.
        const LeituraDoPacote l = ler_pacote(e.packet->data, e.packet->dataLength, p);
        enet_packet_destroy(e.packet);
        // Only a join is read before a player has joined, and only once from
        // a connection: it is answered and let go, or it is the game's.
        if (p.tipo != TipoDePacote::PEDIDO || (l != LeituraDoPacote::OK && l != LeituraDoPacote::PROTOCOLO) ||
            e.peer->state != ENET_PEER_STATE_CONNECTED) {
            ++descartados_;
            return NADA;
        }
        // A request read as PROTOCOLO comes this far too, so that it gets an answer with a reason
        // instead of silence.
        const Porteiro::Resposta resposta =
            porteiro_.avaliar(l, p, e.peer->address.host, enet_time_get());
        if (resposta.aceito) {
            enviar_para(e.peer, aceite, true);
            // Out now: the game's loop may not serve the host for a while.
            enet_host_flush(host_);
            porteiro_.ocupar();
            juntou_ = e.peer;
            return JUNTOU;
        }
        Pacote recusa;
        recusa.tipo = TipoDePacote::RECUSA;
        recusa.motivo = resposta.motivo;
        enviar_para(e.peer, recusa, true);
        // The later form lets the queued refusal go out before the connection closes. The peer's
        // state changes meanwhile, which is why a second request from it is discarded above.
        enet_peer_disconnect_later(e.peer, 0);
        motivo_ = resposta.motivo;
        return RECUSOU;
    }
    default:
        return NADA;
    }
}

Enlace Anfitriao::enlace()
{
    if (!juntou_)
        return Enlace();
    enet_host_flush(host_);
    Enlace e(host_, juntou_, limites_);
    // Both are cleared because the connection now owns the host: the destructor must not destroy
    // it, and a second call gives an empty connection.
    host_ = nullptr;
    juntou_ = nullptr;
    return e;
}

// Asks through the host's own socket because a router's outside port belongs to the socket that
// sent. Datagrams from others that arrive during the wait are read and dropped here.
bool Anfitriao::endereco_visto(const std::string& nome, std::uint16_t porta, int ms, EnderecoVisto& visto)
{
    ENetAddress servidor;
    servidor.port = porta;
    if (!host_ || enet_address_set_host(&servidor, nome.c_str()) != 0)
        return false;
    // A fresh random id ties the answer to this request; the same id serves all the resends, so a
    // reply to any of them counts.
    std::uint8_t id[12];
    std::random_device sorte;
    for (std::uint8_t& b : id)
        b = static_cast<std::uint8_t>(sorte());
    std::uint8_t pedido[tamanho_do_pedido_stun];
    escrever_pedido_stun(id, pedido);
    const enet_uint32 fim = enet_time_get() + enet_uint32(ms);
    // ENet's clock wraps: times are compared by their difference.
    enet_uint32 proximo = enet_time_get();
    // A request every 250 ms, as a lost datagram asks.
    for (int enviados = 0; std::int32_t(enet_time_get() - fim) < 0;) {
        // Four requests at most: with `ms` at 1000 they leave at about 0, 250, 500 and 750.
        if (enviados < 4 && std::int32_t(enet_time_get() - proximo) >= 0) {
            ENetBuffer b;
            b.data = pedido;
            b.dataLength = sizeof pedido;
            enet_socket_send(host_->socket, &servidor, &b, 1);
            ++enviados;
            proximo = enet_time_get() + 250;
        }
        // Set again on each turn, because the wait overwrites it with what it found ready.
        enet_uint32 condicao = ENET_SOCKET_WAIT_RECEIVE;
        if (enet_socket_wait(host_->socket, &condicao, 20) != 0 || !(condicao & ENET_SOCKET_WAIT_RECEIVE))
            continue;
        std::uint8_t dados[576];
        ENetBuffer b;
        b.data = dados;
        b.dataLength = sizeof dados;
        ENetAddress de;
        const int n = enet_socket_receive(host_->socket, &de, &b, 1);
        // Only a datagram from the server's address and port, with the right id, ends the wait;
        // anything else leaves the loop running to its deadline.
        if (n > 0 && de.host == servidor.host && de.port == servidor.port &&
            ler_resposta_stun(dados, static_cast<std::size_t>(n), id, visto) == LeituraDoStun::CERTA)
            return true;
    }
    return false;
}
