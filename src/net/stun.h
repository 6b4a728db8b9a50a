#ifndef STUN_H
#define STUN_H

#include <cstddef>
#include <cstdint>
#include <string>

// STUN's binding (RFC 5389), the one exchange the game makes with a STUN
// server: a request from the game's own socket, and the answer that says
// which address and port the server saw it come from (the address a
// router in between gave it). IPv4 only.

inline constexpr std::size_t tamanho_do_pedido_stun = 20;

// A binding request with the transaction `id` (12 bytes) into `saida`.
void escrever_pedido_stun(const std::uint8_t id[12], std::uint8_t saida[tamanho_do_pedido_stun]);

struct EnderecoVisto {
    std::uint32_t ipv4 = 0; // in host order: 127.0.0.1 is 0x7f000001
    std::uint16_t porta = 0;
    std::string texto() const; // "127.0.0.1:4000"
};

enum class LeituraDoStun { CERTA, OUTRA, DANIFICADA };
// The answer to the request `id`: CERTA with the address seen
// (XOR-MAPPED-ADDRESS, else MAPPED-ADDRESS); OUTRA for a datagram that is
// no binding answer to this request (a game's, a stranger's); DANIFICADA
// for one that says it is but is not whole, or names no IPv4 address.
LeituraDoStun ler_resposta_stun(const std::uint8_t* dados, std::size_t n, const std::uint8_t id[12],
                                EnderecoVisto& visto);

#endif
