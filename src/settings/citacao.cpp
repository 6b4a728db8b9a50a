/*
 * Reads text one UTF-8 sequence at a time through sequencia and builds two answers on it: citar
 * rewrites what would not show plainly as escapes, and utf8_invalido finds the first bad byte.
 * Both move on by the length sequencia returns, and a length of 0 is kept for failure.
 */
#include "settings/citacao.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence at the start of s and its code point,
// or 0 when it is not one.
std::size_t sequencia(std::string_view s, std::uint32_t& cp)
{
    // s must hold at least one byte, since b(0) is read unchecked.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n;
    std::uint32_t minimo;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // 0xc0 and 0xc1 could only begin overlong forms of ASCII, so the leads start at 0xc2.
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        cp = c & 0x1f;
        minimo = 0x80;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        cp = c & 0x0f;
        minimo = 0x800;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        cp = c & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xc0) != 0x80)
            return 0;
        // Each continuation adds six bits: c3 a9 gives 3 << 6 | 0x29, which is 0xe9.
        cp = cp << 6 | (b(i) & 0x3f);
    }
    // minimo turns away longer spellings of small numbers: e0 80 80 decodes to 0, below 0x800.
    if (cp < minimo || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return 0;
    return n;
}

// Characters that draw nothing, or that turn the text around them.
bool invisivel(std::uint32_t cp)
{
    return (cp >= 0x80 && cp <= 0xa0) || cp == 0xad || cp == 0x34f || cp == 0x61c ||
           cp == 0x115f || cp == 0x1160 || cp == 0x17b4 || cp == 0x17b5 ||
           (cp >= 0x180b && cp <= 0x180f) || (cp >= 0x2000 && cp <= 0x200f) ||
           (cp >= 0x2028 && cp <= 0x202f) || (cp >= 0x205f && cp <= 0x206f) || cp == 0x3000 ||
           cp == 0x3164 || (cp >= 0xfe00 && cp <= 0xfe0f) || cp == 0xfeff ||
           (cp >= 0xfff9 && cp <= 0xfffb) || (cp >= 0xe0000 && cp <= 0xe0fff);
}

} // namespace

std::string citar(std::string_view texto)
{
    std::string r;
    r.reserve(texto.size());
    while (!texto.empty()) {
        std::uint32_t cp = 0;
        std::size_t n = sequencia(texto, cp);
        // The longest escape, \U with eight digits, needs 11 bytes with its NUL.
        char escape[16];
        if (n == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(texto[0]));
            r += escape;
            // Only the one bad byte is passed, so reading starts afresh at the next: c3 41 gives
            // \xc3 and then A.
            n = 1;
        } else if (cp == '\t') {
            r += "\\t";
        } else if (cp == '\r') {
            r += "\\r";
        } else if (cp == '\n') {
            r += "\\n";
        } else if (cp < 0x20 || cp == 0x7f) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(cp));
            r += escape;
        } else if (invisivel(cp)) {
            std::snprintf(escape, sizeof escape, cp > 0xffff ? "\\U%08x" : "\\u%04x",
                          static_cast<unsigned>(cp));
            r += escape;
        } else {
            r.append(texto.substr(0, n));
        }
        texto.remove_prefix(n);
    }
    return r;
}

std::size_t utf8_invalido(std::string_view texto)
{
    for (std::size_t i = 0; i < texto.size();) {
        std::uint32_t cp = 0;
        // Control bytes, NUL included, are valid UTF-8 and pass here.
        const std::size_t n = sequencia(texto.substr(i), cp);
        if (n == 0)
            return i;
        i += n;
    }
    return std::string_view::npos;
}
