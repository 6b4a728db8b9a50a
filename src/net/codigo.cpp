/*
 * Turns session codes into text and back, five bits a symbol from the most significant down, and
 * draws new ones.
 */
#include "net/codigo.h"

#include <random>

namespace {

constexpr char alfabeto[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The value of one symbol, or -1.
int valor(char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    if (c == 'O')
        return 0;
    if (c == 'I' || c == 'L')
        return 1;
    // U is not in the alphabet, so it falls through to -1 like any other stray character.
    for (int i = 0; i < 32; ++i)
        if (alfabeto[i] == c)
            return i;
    return -1;
}

} // namespace

std::uint64_t sortear_codigo()
{
    std::random_device fonte;
    return std::uniform_int_distribution<std::uint64_t>(0, codigos - 1)(fonte);
}

std::string codigo_em_texto(std::uint64_t codigo)
{
    std::string texto;
    codigo %= codigos;
    // The dash follows the symbol of i = 4, the fourth of eight.
    for (int i = simbolos_do_codigo - 1; i >= 0; --i) {
        texto += alfabeto[(codigo >> (5 * i)) & 31];
        if (i == simbolos_do_codigo / 2)
            texto += '-';
    }
    return texto;
}

bool ler_codigo(const char* texto, std::uint64_t& codigo)
{
    std::uint64_t v = 0;
    int n = 0;
    for (const char* c = texto; *c; ++c) {
        if (*c == '-' || *c == ' ')
            continue;
        const int d = valor(*c);
        // A ninth symbol is refused before the shift, so v never exceeds 40 bits.
        if (d < 0 || ++n > simbolos_do_codigo)
            return false;
        v = v << 5 | std::uint64_t(d);
    }
    // Too few symbols fail too, and `codigo` is written only on success.
    if (n != simbolos_do_codigo)
        return false;
    codigo = v;
    return true;
}
