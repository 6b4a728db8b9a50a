/*
 * Splits a line into views of the caller's text, which must outlive them, and reads a digits-only
 * word as a bounded number.
 */
#include "race_rules/linha_de_texto.h"

#include <algorithm>
#include <charconv>

std::vector<std::string_view> palavras(std::string_view linha)
{
    std::vector<std::string_view> p;
    std::size_t i = 0;
    // `<=` gives an empty line, or a trailing space, its last empty word.
    while (i <= linha.size()) {
        const std::size_t f = std::min(linha.find(' ', i), linha.size());
        p.push_back(linha.substr(i, f - i));
        i = f + 1;
    }
    return p;
}

bool numero(std::string_view t, int minimo, int maximo, int& n)
{
    // At most nine digits, so the value fits an int.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != t.npos)
        return false;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return n >= minimo && n <= maximo;
}
