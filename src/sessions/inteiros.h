#ifndef INTEIROS_H
#define INTEIROS_H

#include <cstdint>
#include <vector>

// The file's numbers: n bytes little-endian, or a varint (base 128, low
// group first, at most 10 bytes).
inline void escrever_inteiro(std::vector<std::uint8_t>& b, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void escrever_varint(std::vector<std::uint8_t>& b, std::uint64_t v)
{
    while (v >= 0x80) {
        b.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    b.push_back(static_cast<std::uint8_t>(v));
}

#endif
