#ifndef PORTEIRO_H
#define PORTEIRO_H

#include <cstdint>
#include <string>
#include <unordered_map>

#include "net/pacote.h"

// How fast the host judges joins, so that the code cannot be guessed: every
// join whose code is tried spends a share of one budget that all addresses
// draw on together (a guesser with many addresses, or many joiners behind
// one relay, gets no more than one would), and each wrong code makes its
// address wait longer before its next join is tried at all. Joins refused
// for the wait spend nothing and learn nothing of the code.
struct LimitesDaPorta {
    int por_segundo = 2;                     // codes tried a second, all addresses together
    int rajada = 4;                          // ... and at once, after a quiet while
    std::uint32_t primeira_espera_ms = 1000; // after an address's first wrong code; doubled after each
    std::uint32_t maior_espera_ms = 60000;
    std::size_t enderecos = 1024;            // addresses remembered; the oldest is forgotten
};

// The host's answer to a join, with no network: the protocol, the game's
// version and the code must all agree, within the limits above.
class Porteiro {
public:
    Porteiro(std::string versao, std::uint64_t codigo, LimitesDaPorta limites = {});

    struct Resposta {
        bool aceito;
        Motivo motivo; // when not
    };
    // `p` as the reader gave it, with its result, from the IPv4 address
    // `endereco`, at `agora_ms` on a clock that may wrap.
    Resposta avaliar(LeituraDoPacote leitura, const Pacote& p, std::uint32_t endereco, std::uint32_t agora_ms);
    // Once a player has joined, every further join is refused.
    void ocupar() { ocupado_ = true; }

    std::uint64_t codigo() const { return codigo_; }
    // How many codes were tried against ours.
    std::uint64_t tentados() const { return tentados_; }

private:
    struct Endereco {
        std::uint32_t erros = 0;
        std::uint32_t livre_em = 0; // no code tried before this time
        std::uint32_t visto = 0;
    };
    Endereco& endereco(std::uint32_t e, std::uint32_t agora);
    bool gastar(std::uint32_t agora);

    std::string versao_;
    std::uint64_t codigo_;
    LimitesDaPorta limites_;
    std::unordered_map<std::uint32_t, Endereco> enderecos_;
    std::uint32_t credito_ms_;   // the shared budget, in the time it buys
    std::uint32_t atualizado_ = 0;
    std::uint64_t tentados_ = 0;
    bool ocupado_ = false;
};

#endif
