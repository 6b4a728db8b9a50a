/*
 * Draws, prints and reads the session code, a number from 0 to 999999.
 */
#include "net/codigo.h"

#include <cstdio>
#include <random>

std::uint32_t sortear_codigo()
{
    std::random_device fonte;
    return std::uniform_int_distribution<std::uint32_t>(0, codigos - 1)(fonte);
}

std::string codigo_em_texto(std::uint32_t codigo)
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%06u", unsigned(codigo % codigos));
    return texto;
}

bool ler_codigo(const char* texto, std::uint32_t& codigo)
{
    std::uint32_t v = 0;
    int i = 0;
    for (; texto[i]; ++i) {
        // A seventh character fails here, so v stays within six digits and cannot overflow.
        if (i == 6 || texto[i] < '0' || texto[i] > '9')
            return false;
        v = v * 10 + std::uint32_t(texto[i] - '0');
    }
    if (i != 6)
        return false;
    // Written on success alone; a bad text leaves the caller's value as it was.
    codigo = v;
    return true;
}
