#ifndef CODIGO_H
#define CODIGO_H

#include <cstdint>
#include <string>

// The session code a joining player must give: 6 decimal digits.
constexpr std::uint32_t codigos = 1000000;

// A fresh code from the system's random source: it guards the host, so it
// must not be guessable from the time the host started.
std::uint32_t sortear_codigo();
// "004217" for 4217.
std::string codigo_em_texto(std::uint32_t codigo);
// Exactly 6 digits; anything else is false.
bool ler_codigo(const char* texto, std::uint32_t& codigo);

#endif
