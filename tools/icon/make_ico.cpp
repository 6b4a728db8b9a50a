// Packs PNG files into one Windows icon (.ico), each image kept as PNG, as
// Windows reads them since Vista: the program's and the installer's icon.
//
//   make_ico OUT.ico IN.png...
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void le16(std::string& o, unsigned v)
{
    o += static_cast<char>(v & 255);
    o += static_cast<char>(v >> 8 & 255);
}

void le32(std::string& o, std::uint32_t v)
{
    le16(o, v & 0xffff);
    le16(o, v >> 16);
}

// Width and height from a PNG's IHDR, big-endian at bytes 16 and 20.
std::uint32_t be32(const std::string& s, std::size_t i)
{
    return std::uint32_t(std::uint8_t(s[i])) << 24 | std::uint32_t(std::uint8_t(s[i + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[i + 2])) << 8 | std::uint8_t(s[i + 3]);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.ico IN.png...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> pngs;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (s.size() < 24 || s.compare(1, 3, "PNG") != 0) {
            std::fprintf(stderr, "%s: %s is not a PNG file\n", argv[0], argv[i]);
            return 1;
        }
        pngs.push_back(std::move(s));
    }
    std::string o;
    le16(o, 0);
    le16(o, 1); // an icon
    le16(o, static_cast<unsigned>(pngs.size()));
    std::uint32_t at = 6 + 16 * static_cast<std::uint32_t>(pngs.size());
    for (const std::string& p : pngs) {
        const std::uint32_t w = be32(p, 16), h = be32(p, 20);
        o += static_cast<char>(w >= 256 ? 0 : w); // 0 stands for 256
        o += static_cast<char>(h >= 256 ? 0 : h);
        o += '\0'; // no palette
        o += '\0';
        le16(o, 1);  // planes
        le16(o, 32); // bits a pixel
        le32(o, static_cast<std::uint32_t>(p.size()));
        le32(o, at);
        at += static_cast<std::uint32_t>(p.size());
    }
    for (const std::string& p : pngs)
        o += p;
    std::ofstream out(argv[1], std::ios::binary);
    out << o;
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
