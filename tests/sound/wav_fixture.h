// Small WAV files built byte by byte, for the check's tests and the fuzz seeds.
#ifndef TESTS_SOUND_WAV_FIXTURE_H
#define TESTS_SOUND_WAV_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

namespace wav {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& b, unsigned v)
{
    b.push_back(v & 0xff);
    b.push_back(v >> 8 & 0xff);
}
inline void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
inline void chunk(Bytes& b, const char* id, const Bytes& body)
{
    b.insert(b.end(), id, id + 4);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2)
        b.push_back(0);
}
inline Bytes fmt(unsigned channels, std::uint32_t rate, unsigned bits, unsigned format = 1)
{
    Bytes f;
    put16(f, format);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * bits / 8);
    put16(f, channels * bits / 8);
    put16(f, bits);
    return f;
}
// RIFF WAVE around the chunks given, its size field right.
inline Bytes riff(const Bytes& chunks)
{
    Bytes b = {'R', 'I', 'F', 'F'};
    put32(b, static_cast<std::uint32_t>(4 + chunks.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
// A good file: the format, then `frames` samples of a rising ramp.
inline Bytes file(unsigned channels, std::uint32_t rate, unsigned bits, std::uint32_t frames)
{
    Bytes c;
    chunk(c, "fmt ", fmt(channels, rate, bits));
    Bytes d;
    for (std::uint32_t i = 0; i < frames * channels; ++i) {
        if (bits == 8)
            d.push_back(static_cast<unsigned char>(i * 7));
        else
            put16(d, static_cast<std::uint16_t>(i * 1000 - 20000));
    }
    chunk(c, "data", d);
    return riff(c);
}

} // namespace wav

#endif
