#ifndef ABERTURA_H
#define ABERTURA_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "net/enlace.h"
#include "net/porteiro.h"

// How a net game opens, as the player sees it: the host's line and its
// refusals, the joining player's answer, each with its message and status.
struct Abertura {
    int status = 0;   // 0 when joined
    Enlace enlace;    // when joined
    Pacote aceite;    // the host's pace and rules, as both play them
};

// Listens at `endereco` ("" for every address, or ADDR[:PORT]) on `porta`,
// prints the host's line on `saida`, tells each
// refused join on `erros`, and waits until a player joins or `desistir`
// says to stop (status 0 with no connection then). `linha` gets the same
// line, for the window. Refused joins are told one line a second at most.
// With `stun` (HOST:PORT), the address that STUN server sees the host's
// socket at is asked first, and goes to `escutando` after this machine's
// own, as ADDRESS:PORT.
Abertura hospedar(const std::string& endereco, std::uint16_t porta, const std::string& versao,
                  const Pacote& aceite, std::FILE* saida, std::FILE* erros,
                  const std::function<bool()>& desistir,
                  const std::function<void(const std::string&)>& linha, LimitesDaRede limites = {},
                  LimitesDaPorta porta_limites = {},
                  const std::function<void(std::uint64_t codigo, std::uint16_t porta,
                                           const std::vector<std::string>& enderecos)>& escutando = {},
                  const std::string& stun = "");

// Joins `destino` (HOST[:PORT]) with `codigo`; a refusal is told on
// `erros` with status 20, a host that does not answer with status 21.
// `desistir` true gives up (status 0 with no connection).
Abertura juntar_se(const std::string& destino, std::uint64_t codigo, const std::string& versao,
                   std::FILE* erros, const std::function<bool()>& desistir = {},
                   LimitesDaRede limites = {});

// Joins the host at the first of `lugares` (each HOST:PORT) that answers:
// each but the last is given `por_lugar` to answer, the last the whole
// time-out; a refusal is the host's word and ends the tries. `lugar` gets
// the place joined. The statuses as juntar_se's.
Abertura juntar_se_a_um(const std::vector<std::string>& lugares, std::uint64_t codigo, const std::string& versao,
                        std::FILE* erros, const std::function<bool()>& desistir, std::uint32_t por_lugar,
                        std::string& lugar, LimitesDaRede limites = {});

#endif
