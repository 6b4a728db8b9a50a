#ifndef ANFITRIAO_H
#define ANFITRIAO_H

#include <array>
#include <cstdint>
#include <string>

#include "net/enlace.h"
#include "net/porteiro.h"
#include "net/stun.h"

// The host before a player has joined: listens, answers every join through
// the doorkeeper and gives the game's connection once one is accepted. A
// connection that has not asked to join within the join limit is dropped,
// and one that ENet never finished (a stranger's half-open connect) gives
// its slot up to a new one as soon as all are taken: no one can keep the
// slots an honest join needs.
class Anfitriao {
public:
    explicit Anfitriao(Porteiro& porteiro, LimitesDaRede limites = {})
        : porteiro_(porteiro), limites_(limites)
    {
    }
    Anfitriao(const Anfitriao&) = delete;
    Anfitriao& operator=(const Anfitriao&) = delete;
    ~Anfitriao();

    // `nome` empty listens on every address. False with the reason.
    bool abrir(const std::string& nome, std::uint16_t porta, std::string& erro);
    std::uint16_t porta() const { return porta_; }
    // Before anyone is told where to join: asks the STUN server at `nome`
    // `porta` from the host's own socket which address it sees this host
    // at (a router's, behind one), for at most `ms`. Whatever else comes
    // meanwhile is dropped. False when no answer came.
    bool endereco_visto(const std::string& nome, std::uint16_t porta, int ms, EnderecoVisto& visto);

    enum Evento {
        NADA,
        RECUSOU, // a join was refused: motivo() says why
        JUNTOU,  // a player joined: take enlace()
    };
    // Waits up to `ms`. `aceite` is what a joined player is told (the pace
    // and the rules).
    Evento esperar(int ms, const Pacote& aceite);
    Motivo motivo() const { return motivo_; }
    // The connection, once JUNTOU; the host goes with it.
    Enlace enlace();
    std::uint64_t descartados() const { return descartados_; }
    // Connections dropped for not asking to join in time.
    std::uint64_t largados() const { return largados_; }

private:
    void largar_os_calados();

    Porteiro& porteiro_;
    LimitesDaRede limites_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* juntou_ = nullptr;
    std::uint16_t porta_ = 0;
    Motivo motivo_ = Motivo::CODIGO;
    std::uint64_t descartados_ = 0;
    std::uint64_t largados_ = 0;
    // Each slot's connection as last seen, and since when.
    struct Lugar {
        std::uint32_t conexao = 0;
        std::uint32_t desde = 0;
        bool ocupado = false;
    };
    std::array<Lugar, lugares_do_anfitriao> lugares_{};
};

#endif
