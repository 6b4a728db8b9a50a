// Builds BMP files byte by byte, valid ones and deliberately broken ones, so
// that the picture check and the library's reader can be fed exact cases.
#ifndef TESTS_ROBUST_BMP_FIXTURE_H
#define TESTS_ROBUST_BMP_FIXTURE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<unsigned char>;

// Offsets of the fields that the broken cases patch.
enum : std::size_t {
    OFF_BITS = 10,     // file header: start of the pixel data
    INFO_SIZE = 14,    // info header: its own size
    INFO_WIDTH = 18,
    INFO_HEIGHT = 22,
    OS2_HEIGHT = 20,   // the 12-byte header has 16-bit sizes
    OS2_BPP = 24,
    INFO_BPP = 28,     // 40-byte header
    INFO_COMPRESSION = 30,
    MASKS = 54,        // the three bitfield masks follow a 40-byte header
};

enum Compression : std::uint32_t { RGB = 0, RLE8 = 1, RLE4 = 2, BITFIELDS = 3 };

inline void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

inline void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

inline void poke16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b.at(at) = v & 0xff;
    b.at(at + 1) = (v >> 8) & 0xff;
}

inline void poke32(Bytes& b, std::size_t at, std::uint32_t v)
{
    poke16(b, at, v & 0xffff);
    poke16(b, at + 2, v >> 16);
}

inline std::size_t stride(int width, int bpp) { return (std::size_t(width) * bpp + 31) / 32 * 4; }

struct BmpLayout {
    int width = 4;
    int height = 3;
    int bpp = 24;
    std::uint32_t compression = RGB;
    int header = 40;                    // 12 (OS/2) or 40 (Windows)
    std::vector<std::uint32_t> masks;   // red, green, blue; written for BITFIELDS
    Bytes pixels;                       // the pixel data; a pattern when empty
};

// The whole file: headers, masks, colour table (full for 1, 4 and 8 bits),
// then the pixel data right after them.
inline Bytes build(const BmpLayout& s)
{
    const int colours = s.bpp <= 8 ? 1 << s.bpp : 0;
    const int entry = s.header == 12 ? 3 : 4;
    const std::size_t masks = s.compression == BITFIELDS ? 12 : 0;
    const std::size_t offset = 14 + s.header + masks + std::size_t(colours) * entry;

    Bytes pixels = s.pixels;
    if (pixels.empty() && s.compression != RLE8 && s.compression != RLE4) {
        pixels.resize(stride(s.width, s.bpp) * s.height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 37 + 11);
    }

    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, static_cast<std::uint32_t>(offset + pixels.size()));
    put32(b, 0);
    put32(b, static_cast<std::uint32_t>(offset));
    put32(b, s.header);
    if (s.header == 12) {
        put16(b, s.width);
        put16(b, s.height);
        put16(b, 1);
        put16(b, s.bpp);
    } else {
        put32(b, s.width);
        put32(b, s.height);
        put16(b, 1);
        put16(b, s.bpp);
        put32(b, s.compression);
        put32(b, static_cast<std::uint32_t>(pixels.size()));
        put32(b, 2835);
        put32(b, 2835);
        put32(b, colours);
        put32(b, 0);
    }
    if (s.compression == BITFIELDS)
        for (int i = 0; i < 3; ++i)
            put32(b, i < int(s.masks.size()) ? s.masks[i] : 0);
    for (int i = 0; i < colours; ++i) {
        b.push_back(static_cast<unsigned char>(i * 3));
        b.push_back(static_cast<unsigned char>(i * 5));
        b.push_back(static_cast<unsigned char>(i * 7));
        if (entry == 4)
            b.push_back(0);
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

inline Bytes truncated(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

} // namespace fixture

#endif
