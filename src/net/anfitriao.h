#ifndef ANFITRIAO_H
#define ANFITRIAO_H

#include <cstdint>
#include <string>

#include "net/enlace.h"
#include "net/porteiro.h"

// The host before a player has joined: listens, answers every join through
// the doorkeeper and gives the game's connection once one is accepted.
// Two peer slots: the second answers a third machine with a refusal. A peer
// that connects and does not ask to join within the time-out is let go.
class Anfitriao {
public:
    explicit Anfitriao(Porteiro& porteiro) : porteiro_(porteiro) {}
    Anfitriao(const Anfitriao&) = delete;
    Anfitriao& operator=(const Anfitriao&) = delete;
    ~Anfitriao();

    // `nome` empty listens on every address. False with the reason.
    bool abrir(const std::string& nome, std::uint16_t porta, std::string& erro);
    std::uint16_t porta() const { return porta_; }

    enum Evento {
        NADA,
        RECUSOU,    // a join was refused: motivo() says why
        CODIGO_NOVO, // ... and the code was spent: tell porteiro.codigo()
        JUNTOU,     // a player joined: take enlace()
    };
    // Waits up to `ms`. `aceite` is what a joined player is told (the pace
    // and the rules).
    Evento esperar(int ms, const Pacote& aceite);
    Motivo motivo() const { return motivo_; }
    // The connection, once JUNTOU; the host goes with it.
    Enlace enlace();
    std::uint64_t descartados() const { return descartados_; }

private:
    Porteiro& porteiro_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* juntou_ = nullptr;
    std::uint16_t porta_ = 0;
    Motivo motivo_ = Motivo::CODIGO;
    std::uint64_t descartados_ = 0;
};

#endif
