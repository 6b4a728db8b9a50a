#ifndef CODIGO_H
#define CODIGO_H

#include <cstdint>
#include <string>

// The session code a joining player must give: 40 random bits, written as
// 8 symbols of Crockford's base 32 (the digits and the letters but I, L, O
// and U) in two groups, "7K2M-QX9D". docs/network.md has the arithmetic of
// why a stranger cannot guess it at the rate the host judges joins.
constexpr std::uint64_t codigos = std::uint64_t(1) << 40;
constexpr int simbolos_do_codigo = 8;

// A fresh code from the system's random source: it guards the host, so it
// must not be guessable from the time the host started.
std::uint64_t sortear_codigo();
// "0000-0045" for 133.
std::string codigo_em_texto(std::uint64_t codigo);
// The 8 symbols in any case, with dashes or spaces anywhere among them; O is
// read as 0 and I and L as 1, as people mistype them. Anything else is false.
bool ler_codigo(const char* texto, std::uint64_t& codigo);

#endif
