#ifndef CRC32_H
#define CRC32_H

#include <cstddef>
#include <cstdint>

// The CRC-32 of zlib and PNG, continued from `crc`.
std::uint32_t crc32(const std::uint8_t* dados, std::size_t n, std::uint32_t crc = 0);

#endif
