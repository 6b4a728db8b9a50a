#ifndef PORTEIRO_H
#define PORTEIRO_H

#include <cstdint>
#include <functional>
#include <string>

#include "net/pacote.h"

// The host's answer to a join, with no network: the code, the protocol and
// the game's version must all agree. After `erros_por_codigo` wrong codes the
// code is spent and a new one is drawn, so that a stranger cannot try them
// all against one.
constexpr int erros_por_codigo = 5;

class Porteiro {
public:
    Porteiro(std::string versao, std::function<std::uint32_t()> sortear);

    struct Resposta {
        bool aceito;
        Motivo motivo;      // when not
        bool codigo_novo;   // this answer spent the code: tell the new one
    };
    // `p` as the reader gave it, with its result.
    Resposta avaliar(Leitura leitura, const Pacote& p);
    // Once a player has joined, every further join is refused.
    void ocupar() { ocupado_ = true; }

    std::uint32_t codigo() const { return codigo_; }
    int erros() const { return erros_; }

private:
    std::string versao_;
    std::function<std::uint32_t()> sortear_;
    std::uint32_t codigo_;
    int erros_ = 0;
    bool ocupado_ = false;
};

#endif
