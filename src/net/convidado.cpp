/*
 * Makes the joining side's connection in one blocking call. A client host with a single peer
 * connects, sends its request once ENet reports the connection, and polls until an answer, a
 * disconnect, the caller's wish to stop or the deadline ends the wait. The ENet host belongs to a
 * local guard until an acceptance passes it to the returned connection.
 */
#include "net/convidado.h"

#include <enet/enet.h>

Juncao juntar(const std::string& nome, std::uint16_t porta, std::uint64_t codigo,
              const std::string& versao, const std::function<bool()>& desistir, LimitesDaRede limites)
{
    Juncao j;
    if (!iniciar_enet()) {
        j.erro = "the network cannot be started";
        return j;
    }
    ENetAddress endereco;
    endereco.port = porta;
    // A literal IP is tried first; only when that fails is the name looked up.
    if (enet_address_set_host_ip(&endereco, nome.c_str()) != 0 &&
        enet_address_set_host(&endereco, nome.c_str()) != 0) {
        j.erro = "no such host: " + nome;
        return j;
    }
    ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!host) {
        j.erro = "the network cannot be started";
        return j;
    }
    limitar_host(host);
    // Destroys the host on every way out but the one that hands it on.
    struct Dono {
        // The returns below need no cleanup of their own; a null `h` means the host has a new
        // owner.
        ENetHost* h;
        ~Dono() { if (h) enet_host_destroy(h); }
    } dono{host};
    ENetPeer* par = enet_host_connect(host, &endereco, 1, 0);
    if (!par) {
        j.erro = "cannot connect";
        return j;
    }
    limitar_par(par);
    // Only the host is heard.
    so_do_par(host, par);

    const enet_uint32 inicio = enet_time_get();
    bool ligado = false;
    ENetEvent e;
    // The unsigned difference stays right when ENet's clock wraps. Connecting and waiting for the
    // answer share this one deadline.
    while (enet_uint32(enet_time_get() - inicio) < prazo_ms) {
        if (desistir && desistir()) {
            enet_peer_disconnect_now(par, 0);
            j.resultado = Juncao::DESISTIU;
            return j;
        }
        // Short waits of 20 ms keep `desistir` asked often; one long wait would leave the player's
        // Escape unheard.
        const int r = enet_host_service(host, &e, 20);
        if (r < 0)
            break;
        if (r == 0)
            continue;
        if (e.type == ENET_EVENT_TYPE_CONNECT) {
            ligado = true;
            Pacote pedido;
            pedido.tipo = TipoDePacote::PEDIDO;
            pedido.codigo = codigo;
            pedido.versao = versao;
            // Sent reliably, so a lost datagram is resent; it is queued here and leaves with the
            // next service call.
            enviar_para(par, pedido, true);
        } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
            break;
        } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            Pacote p;
            const LeituraDoPacote l = ler_pacote(e.packet->data, e.packet->dataLength, p);
            enet_packet_destroy(e.packet);
            // A host of another protocol refuses in its own: the reason is
            // then that.
            if ((l == LeituraDoPacote::OK || l == LeituraDoPacote::PROTOCOLO) && p.tipo == TipoDePacote::RECUSA) {
                j.resultado = Juncao::RECUSADO;
                j.motivo = l == LeituraDoPacote::OK ? p.motivo : Motivo::PROTOCOLO;
                enet_peer_disconnect_now(par, 0);
                return j;
            }
            if (l == LeituraDoPacote::OK && p.tipo == TipoDePacote::ACEITE) {
                j.resultado = Juncao::ACEITO;
                j.aceite = p;
                // The guard lets go before the Enlace takes the host, or both would destroy it.
                dono.h = nullptr;
                j.enlace = Enlace(host, par, limites);
                return j;
            }
        }
    }
    j.resultado = Juncao::SEM_RESPOSTA;
    // `ligado` tells a host that connected but never accepted or refused from an address where no
    // connection was made.
    j.erro = ligado ? "the host did not answer" : "no host answers at " + nome + ":" + std::to_string(porta);
    return j;
}
