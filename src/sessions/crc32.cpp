/*
 * Computes the checksum a byte at a time through a table built on the first call.
 */
#include "sessions/crc32.h"

#include <array>

std::uint32_t crc32(const std::uint8_t* dados, std::size_t n, std::uint32_t crc)
{
    static const auto tabela = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight one-bit steps are folded into each entry.
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The inversion here undoes the one on return, so a previous result can be passed in to
    // continue over more data.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = tabela[(crc ^ dados[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}
