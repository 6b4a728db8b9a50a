// Writes a small starting corpus for the fuzz target: one valid file of
// each kind the game accepts, so that the fuzzer starts past the check.
#include <cstdio>
#include <string>

#include "robust/bmp_fixture.h"

using namespace fixture;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    // Every seed is 7 by 3. The odd width makes rows that need padding to a multiple of four
    // bytes: 7 to 8 at 8 bits, 14 to 16 at 16, 21 to 24 at 24.
    auto seed = [](int bpp, int header, std::uint32_t compression, Bytes pixels = {},
                   std::vector<std::uint32_t> masks = {}) {
        BmpLayout s;
        s.width = 7;
        s.height = 3;
        s.bpp = bpp;
        s.header = header;
        s.compression = compression;
        s.pixels = std::move(pixels);
        s.masks = std::move(masks);
        return build(s);
    };
    // These encoded pixels are written for the 7 by 3 size set above, so a change of width or
    // height means writing both tables again.
    const Bytes rle8 = {3, 5, 0, 2, 1, 0, 3, 6, 0, 0, 0, 3, 7, 8, 9, 0, 4, 1, 0, 0, 7, 2, 0, 1};
    const Bytes rle4 = {3, 0x12, 0, 2, 1, 0, 3, 0x33, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0x00,
                        2, 0x80, 0, 0, 7, 0x45, 0, 1};
    // The name becomes the file's stem. Only the compressed rows pass pixels; the bf rows pass
    // empty braces in that place to reach the masks.
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"1bit", seed(1, 40, RGB)},         {"4bit", seed(4, 40, RGB)},
        {"8bit", seed(8, 40, RGB)},         {"16bit", seed(16, 40, RGB)},
        {"24bit", seed(24, 40, RGB)},       {"32bit", seed(32, 40, RGB)},
        {"os2_8bit", seed(8, 12, RGB)},     {"os2_24bit", seed(24, 12, RGB)},
        {"rle8", seed(8, 40, RLE8, rle8)},  {"rle4", seed(4, 40, RLE4, rle4)},
        {"bf555", seed(16, 40, BITFIELDS, {}, {0x7c00, 0x03e0, 0x001f})},
        {"bf565", seed(16, 40, BITFIELDS, {}, {0xf800, 0x07e0, 0x001f})},
        {"bf888", seed(32, 40, BITFIELDS, {}, {0xff0000, 0x00ff00, 0x0000ff})},
    };
    for (const auto& s : seeds) {
        const std::string path = std::string(argv[1]) + "/" + s.name + ".bmp";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // The null test comes first, so nothing is written through a failed open. A short write
        // counts as a failure too, and the first failure ends the run with status 1.
        if (!f || std::fwrite(s.bytes.data(), 1, s.bytes.size(), f) != s.bytes.size()) {
            std::perror(path.c_str());
            return 1;
        }
        std::fclose(f);
    }
    return 0;
}
