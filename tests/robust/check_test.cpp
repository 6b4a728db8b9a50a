// The picture check on exact bytes: hostile and broken files it must refuse
// with the right reason, and valid files it must let through to the
// library's reader, which must then load them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "bmp_fixture.h"
#include "common/headless.h"
#include "platform/imagens.h"
#include "temp_dir.h"

using namespace fixture;

namespace {

// Runs verificar_bmp on BMP images held in memory and compares its answer, a null pointer for
// acceptance or else a reason text, with the one expected. Small helpers build a sound file or
// patch a copy of one, and two tables of cases feed two parameterised suites, one for refusals and
// one for acceptance. An accepted file is also written to disk and loaded at three colour depths,
// so the check and the loader are held to the same idea of a valid picture. Two further tests cut
// valid files at each length and try the largest size allowed.
struct Case {
    const char* name;
    Bytes bytes;
    const char* reason; // a part of the expected reason; unused for valid files
};

// Takes the file by value, so shared constants such as rgb24 stay intact and calls can be nested
// to patch width and then height. The poke goes through at(), so an offset beyond the file throws
// instead of writing outside it.
Bytes with32(Bytes b, std::size_t at, std::uint32_t v)
{
    poke32(b, at, v);
    return b;
}

// Keeps only the low 16 bits of the value, low byte first: 'B' | 'A' << 8 at offset 0 writes the
// letters BA.
Bytes with16(Bytes b, std::size_t at, std::uint32_t v)
{
    poke16(b, at, v);
    return b;
}

// Leaves the pixels empty so that build fills in its pattern. With the defaults at 24 bits a row
// is 15 bytes padded to 16, so the file is 54 + 3 * 16 = 102 bytes.
BmpLayout plain(int bpp, int w = 5, int h = 3, int header = 40)
{
    BmpLayout s;
    s.bpp = bpp;
    s.width = w;
    s.height = h;
    s.header = header;
    return s;
}

// Changes the compression field alone. For BITFIELDS with no masks given, build still writes three
// zero masks, so the offsets in the file stay consistent.
BmpLayout compressed(BmpLayout s, std::uint32_t compression)
{
    s.compression = compression;
    return s;
}

// The stream goes into the file as given, even when empty, because build makes up pixels only for
// files that are not RLE.
Bytes rle(int bpp, int w, int h, Bytes stream, std::uint32_t compression = 0)
{
    BmpLayout s = plain(bpp, w, h);
    // Zero means the compression that matches the depth. A case passes its own value to get a
    // mismatched pair, such as RLE8 with 4 bits.
    s.compression = compression ? compression : bpp == 8 ? RLE8 : RLE4;
    s.pixels = std::move(stream);
    return build(s);
}

// At 16 bits the masks end at byte 66 and each row is 6 bytes padded to 8, so the file is 82
// bytes. Cutting it to 65 loses part of the last mask; cutting 3 bytes off the end reaches past
// the padding into the last pixel.
Bytes fields(int bpp, std::vector<std::uint32_t> masks)
{
    BmpLayout s = plain(bpp, 3, 2);
    s.compression = BITFIELDS;
    s.masks = std::move(masks);
    return build(s);
}

// The order is red, green, blue, the order in which build writes them.
const std::vector<std::uint32_t> m555 = {0x7c00, 0x03e0, 0x001f};
const std::vector<std::uint32_t> m565 = {0xf800, 0x07e0, 0x001f};
const std::vector<std::uint32_t> m888 = {0xff0000, 0x00ff00, 0x0000ff};

const Bytes rgb24 = build(plain(24));
const Bytes os2 = build(plain(8, 5, 3, 12));
// Must stay below m565: objects in one source file are initialised in the order they are defined,
// and this one reads the masks.
const Bytes bf565 = fields(16, m565);

// A 4 x 2 RLE8 picture and a 6 x 2 RLE4 one that use every kind of step:
// runs, literal runs (odd ones padded), a delta, end of line, end of picture.
const Bytes rle8_steps = {2, 5, 0, 2, 1, 0, 1, 6, 0, 0, 0, 3, 7, 8, 9, 0, 1, 1, 0, 1};
// The first row is a run of 3, a delta of 1 and a run of 2, which makes 6. The second is a literal
// of 5 pixels, whose 3 bytes are padded to 4, and a run of 1.
const Bytes rle4_steps = {3, 0x12, 0, 2, 1, 0, 2, 0x33, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0x00,
                          1, 0x80, 0, 1};

// Most entries spoil one thing in an otherwise sound file, so the reason shows which rule refused
// it. Some sit on an edge: 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, and 4097 x 4096 is
// one column over the bound. Row padding counts as pixel data: the 1-bit case keeps both bytes
// that hold the last row's 9 pixels and lacks only its 2 padding bytes.
std::vector<Case> broken()
{
    // 48 bytes. Taking them off the 102 of rgb24 leaves the bare 54 bytes of headers, and adding
    // one stride back, 70 bytes, leaves a single row.
    const std::size_t pixels24 = stride(5, 24) * 3;
    return {
        {"empty file", {}, "the file is empty"},
        {"text file named .bmp", text("These are not the pictures you want.\n"),
         "no BM signature"},
        {"one byte", text("B"), "no BM signature"},
        {"other signature", with16(rgb24, 0, 'B' | 'A' << 8), "no BM signature"},
        {"only the signature", text("BM"), "too short for its file header"},
        {"cut in the file header", truncated(rgb24, 13), "too short for its file header"},
        {"cut in the header size", truncated(rgb24, 17), "too short for its file header"},
        {"cut in the Windows header", truncated(rgb24, 53), "too short for its info header"},
        {"cut in the OS/2 header", truncated(os2, 25), "too short for its info header"},
        {"cut in the bitfield masks", truncated(bf565, 65), "three bitfield masks"},
        {"header size 0", with32(rgb24, INFO_SIZE, 0), "neither 12"},
        {"header size 108 (V4)", with32(rgb24, INFO_SIZE, 108), "neither 12"},
        {"header size 124 (V5)", with32(rgb24, INFO_SIZE, 124), "neither 12"},

        {"width 0", with32(rgb24, INFO_WIDTH, 0), "zero or below"},
        {"height 0", with32(rgb24, INFO_HEIGHT, 0), "zero or below"},
        {"negative width", with32(rgb24, INFO_WIDTH, std::uint32_t(-5)), "zero or below"},
        {"OS/2 width 0", with16(os2, INFO_WIDTH, 0), "zero or below"},
        {"negative height", with32(rgb24, INFO_HEIGHT, std::uint32_t(-3)), "top-down"},
        {"height -2147483648", with32(rgb24, INFO_HEIGHT, 0x80000000u), "top-down"},
        {"65536 x 65536", with32(with32(rgb24, INFO_WIDTH, 65536), INFO_HEIGHT, 65536),
         "more than 16777216 pixels"},
        {"width 2147483647", with32(with32(rgb24, INFO_WIDTH, 0x7fffffff), INFO_HEIGHT, 1),
         "more than 16777216 pixels"},
        {"one pixel over the bound",
         with32(with32(rgb24, INFO_WIDTH, 4097), INFO_HEIGHT, 4096), "more than 16777216"},
        {"OS/2 65535 x 65535", with16(with16(os2, INFO_WIDTH, 65535), OS2_HEIGHT, 65535),
         "more than 16777216 pixels"},

        {"0 bits per pixel", with16(rgb24, INFO_BPP, 0), "bits per pixel"},
        {"2 bits per pixel", with16(rgb24, INFO_BPP, 2), "bits per pixel"},
        {"15 bits per pixel", with16(rgb24, INFO_BPP, 15), "bits per pixel"},
        {"64 bits per pixel", with16(rgb24, INFO_BPP, 64), "bits per pixel"},
        {"OS/2 7 bits per pixel", with16(os2, OS2_BPP, 7), "bits per pixel"},
        {"JPEG compression", with32(rgb24, INFO_COMPRESSION, 4), "compression"},
        {"PNG compression", with32(rgb24, INFO_COMPRESSION, 5), "compression"},
        {"RLE8 with 24 bits", with32(rgb24, INFO_COMPRESSION, RLE8), "compression"},
        {"RLE8 with 4 bits", rle(4, 4, 1, {0, 1}, RLE8), "compression"},
        {"RLE4 with 8 bits", rle(8, 4, 1, {0, 1}, RLE4), "compression"},
        {"bitfields with 24 bits", fields(24, m888), "compression"},
        {"bitfields with 8 bits", build(compressed(plain(8), BITFIELDS)), "compression"},
        {"16 bits with 8-8-8 masks", fields(16, m888), "bitfield masks"},
        {"32 bits with 5-6-5 masks", fields(32, m565), "bitfield masks"},
        {"masks all zero", fields(16, {0, 0, 0}), "bitfield masks"},
        {"5-5-5 red and blue, 5-6-5 green", fields(16, {0x7c00, 0x07e0, 0x001f}),
         "bitfield masks"},
        {"blue and red swapped", fields(32, {0x0000ff, 0x00ff00, 0xff0000}), "bitfield masks"},

        {"offset one past the end", with32(rgb24, OFF_BITS, std::uint32_t(rgb24.size() + 1)),
         "offset past the end"},
        {"offset about 2 GiB", with32(rgb24, OFF_BITS, 0x7ffffff0u), "offset past the end"},
        {"offset 0xffffffff", with32(rgb24, OFF_BITS, 0xffffffffu), "offset past the end"},
        {"offset 0", with32(rgb24, OFF_BITS, 0), "offset inside the headers"},
        {"offset in the info header", with32(rgb24, OFF_BITS, 53), "offset inside the headers"},
        {"offset on the masks", with32(bf565, OFF_BITS, 60), "offset inside the headers"},
        {"OS/2 offset in the header", with32(os2, OFF_BITS, 25), "offset inside the headers"},

        {"last byte of the pixels missing", truncated(rgb24, rgb24.size() - 1),
         "pixel data shorter"},
        {"only the first row", truncated(rgb24, rgb24.size() - pixels24 + stride(5, 24)),
         "pixel data shorter"},
        {"no pixels at all", truncated(rgb24, rgb24.size() - pixels24), "pixel data shorter"},
        {"1 bit, last row cut", truncated(build(plain(1, 9, 2)), 62 + 4 + 2),
         "pixel data shorter"},
        {"bitfields, pixels cut", truncated(bf565, bf565.size() - 3), "pixel data shorter"},

        {"RLE8 run past the row", rle(8, 4, 2, {5, 1, 0, 0, 0, 1}), "RLE run goes past"},
        {"RLE8 second run past the row", rle(8, 4, 2, {3, 1, 2, 1, 0, 0, 0, 1}),
         "RLE run goes past"},
        {"RLE8 255-pixel run", rle(8, 4, 1, {255, 9, 0, 1}), "RLE run goes past"},
        {"RLE8 literal past the row", rle(8, 4, 2, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}),
         "RLE literal run goes past"},
        {"RLE8 literal after a run", rle(8, 4, 2, {2, 7, 0, 3, 1, 2, 3, 0, 0, 1}),
         "RLE literal run goes past"},
        {"RLE8 delta below the picture", rle(8, 4, 2, {0, 2, 0, 2, 1, 1, 0, 1}),
         "RLE delta moves outside"},
        {"RLE8 delta past the row", rle(8, 4, 2, {0, 2, 5, 0, 0, 1}), "RLE delta moves outside"},
        {"RLE8 no end marker", rle(8, 4, 2, {1, 1, 0, 0}), "ends before its end marker"},
        {"RLE8 empty stream", rle(8, 4, 2, {}), "ends before its end marker"},
        {"RLE8 half a step", rle(8, 4, 2, {1}), "ends before its end marker"},
        {"RLE8 delta cut short", rle(8, 4, 2, {0, 2, 1}), "ends before its end marker"},
        {"RLE8 literal cut short", rle(8, 4, 2, {0, 4, 1, 2, 3}), "ends before its end marker"},
        {"RLE8 odd literal without its pad", rle(8, 4, 1, {0, 3, 1, 2, 3}),
         "ends before its end marker"},
        {"RLE8 cut before the top row", truncated(rle(8, 4, 2, rle8_steps), 1078 + 10),
         "ends before its end marker"},
        {"RLE4 run past the row", rle(4, 4, 2, {5, 0x11, 0, 0, 0, 1}), "RLE run goes past"},
        {"RLE4 literal past the row", rle(4, 4, 2, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}),
         "RLE literal run goes past"},
        {"RLE4 delta below the picture", rle(4, 4, 2, {0, 2, 0, 3, 0, 1}),
         "RLE delta moves outside"},
        {"RLE4 no end marker", rle(4, 4, 2, {4, 0x11, 0, 0}), "ends before its end marker"},
        {"RLE4 literal cut short", rle(4, 6, 1, {0, 5, 0x12, 0x34}),
         "ends before its end marker"},
    };
}

// The RLE entries fix how early a stream may stop: an end marker may come before any pixel, and it
// may be left out once every row has had its end of line.
std::vector<Case> valid()
{
    return {
        {"1 bit, 9 wide", build(plain(1, 9, 2)), nullptr},
        {"4 bits", build(plain(4)), nullptr},
        {"8 bits", build(plain(8)), nullptr},
        {"16 bits", build(plain(16)), nullptr},
        {"24 bits", rgb24, nullptr},
        {"32 bits", build(plain(32)), nullptr},
        {"one pixel", build(plain(24, 1, 1)), nullptr},
        {"OS/2 1 bit", build(plain(1, 9, 2, 12)), nullptr},
        {"OS/2 4 bits", build(plain(4, 5, 3, 12)), nullptr},
        {"OS/2 8 bits", os2, nullptr},
        {"OS/2 24 bits", build(plain(24, 5, 3, 12)), nullptr},
        {"RLE8", rle(8, 4, 2, rle8_steps), nullptr},
        {"RLE4", rle(4, 6, 2, rle4_steps), nullptr},
        {"RLE8 ending after the top row", rle(8, 4, 2, {4, 1, 0, 0, 2, 2, 0, 0}), nullptr},
        {"RLE8 row filled exactly", rle(8, 4, 1, {0, 4, 1, 2, 3, 4, 0, 0, 0, 1}), nullptr},
        {"RLE8 delta onto the top row", rle(8, 4, 3, {0, 2, 3, 2, 1, 1, 0, 1}), nullptr},
        {"RLE8 end marker at once", rle(8, 4, 2, {0, 1}), nullptr},
        {"bitfields 5-5-5", fields(16, m555), nullptr},
        {"bitfields 5-6-5", bf565, nullptr},
        {"bitfields 8-8-8", fields(32, m888), nullptr},
        {"bytes after the pixels", [] {
             // The header is left as it was, so its size field no longer matches the real length,
             // and the file must still pass. The Prefixes test relies on this entry's name and on
             // the 100 extra bytes; change them together.
             Bytes b = rgb24;
             b.insert(b.end(), 100, 0xee);
             return b;
         }(),
         nullptr},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Separate classes, because GoogleTest ties each table of values to a suite by its class name.
class Broken : public testing::TestWithParam<Case> {};
class Valid : public testing::TestWithParam<Case> {};

// GoogleTest accepts only letters, digits and underscores here, so "RLE8 255-pixel run" becomes
// RLE8_255_pixel_run. Names within one table must still differ after this, as duplicates are
// rejected.
std::string name_of(const testing::TestParamInfo<Case>& info)
{
    std::string n;
    // The cast in the loop matters because isalnum is undefined for negative char values.
    for (const char* c = info.param.name; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

TEST_P(Broken, IsRefusedWithItsReason)
{
    const Case& c = GetParam();
    // For the empty file the length is 0 and data() may be null.
    const char* reason = verificar_bmp(c.bytes.data(), c.bytes.size());
    // Has to be an ASSERT: the next line builds a std::string from the pointer, which must not be
    // null.
    ASSERT_NE(reason, nullptr);
    EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << "reason: " << reason;
}

TEST_P(Valid, PassesTheCheckAndLoads)
{
    const Case& c = GetParam();
    const char* reason = verificar_bmp(c.bytes.data(), c.bytes.size());
    // Stops here on a refusal, so the loader gets only files that passed the check.
    ASSERT_EQ(reason, nullptr) << reason;

    start_headless(32);
    TempDir dir;
    const std::string path = dir.write("picture.bmp", c.bytes);
    for (int depth : {32, 16, 8}) {
        // Must come before load_bitmap, which converts the picture to the depth currently set.
        set_color_depth(depth);
        PALETTE pal = {};
        BITMAP* bmp = load_bitmap(path.c_str(), pal);
        ASSERT_NE(bmp, nullptr) << "at depth " << depth;
        EXPECT_EQ(bitmap_color_depth(bmp), depth);
        // The width's low 16 bits sit at offset 18 under both header sizes, so one expression
        // serves all cases. The height does not share an offset, and is not compared.
        EXPECT_EQ(bmp->w, c.bytes[18] | c.bytes[19] << 8);
        destroy_bitmap(bmp);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Broken, testing::ValuesIn(broken()), name_of);
INSTANTIATE_TEST_SUITE_P(Files, Valid, testing::ValuesIn(valid()), name_of);

// Every prefix of a valid uncompressed file is missing something the reader
// would read. (An RLE stream may end early by design, so those are left out.)
TEST(Prefixes, OfValidFilesAreRefused)
{
    for (const Case& c : valid()) {
        // The header size is tested first because a 12-byte header has no compression field;
        // offset 30 then falls in the colour table or the pixels.
        const bool rle = c.bytes[INFO_SIZE] == 40 &&
                         (c.bytes[INFO_COMPRESSION] == RLE8 || c.bytes[INFO_COMPRESSION] == RLE4);
        if (rle)
            continue;
        const bool tail = std::string(c.name) == "bytes after the pixels";
        // Without the 100 extra bytes the picture is still whole, so prefixes that lose only those
        // would rightly pass and must not be tried.
        const std::size_t end = c.bytes.size() - (tail ? 100 : 0);
        // Stops one byte short of the whole picture: for rgb24 the lengths run from 0 to 101.
        for (std::size_t n = 0; n < end; ++n)
            EXPECT_NE(verificar_bmp(c.bytes.data(), n), nullptr) << c.name << ", " << n;
    }
}

// The largest picture allowed passes: 4096 x 4096 in RLE8, one end of line
// a row, so the file stays small.
TEST(Bound, ExactlySixteenMebipixelsPass)
{
    // 4096 pairs make 8192 bytes, so with 1078 bytes of headers and colour table the file is 9270
    // bytes. No end marker is needed, since each row has its end of line.
    Bytes stream;
    for (int i = 0; i < 4096; ++i)
        stream.insert(stream.end(), {0, 0});
    const Bytes b = rle(8, 4096, 4096, stream);
    EXPECT_EQ(verificar_bmp(b.data(), b.size()), nullptr);
}

} // namespace
