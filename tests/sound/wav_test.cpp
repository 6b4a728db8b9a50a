// The check of the effects' WAV files: broken and hostile files it refuses
// with the right reason, the forms it lets through, the samples made of them
// and the one line for a file that cannot be used.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "common/headless.h"
#include "platform/wav.h"
#include "wav_fixture.h"

using namespace wav;

namespace {

// Takes its copy by value, so the shared `good` stays intact, and overwrites four bytes lowest
// first, as WAV stores them. All of at to at + 3 must lie inside the file: nothing checks it.
Bytes with32(Bytes b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> 8 * i);
    return b;
}

// Drops the tail but leaves every size field as it was, so the header goes on promising bytes that
// are gone.
Bytes cut(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

// fmt chunk data starts at 20, data chunk header at 36, its samples at 44.
const Bytes good = file(1, 22050, 16, 100);

// A well-formed RIFF around one chunk, for the cases where the other chunk is absent.
Bytes only(const char* id, const Bytes& body)
{
    Bytes c;
    chunk(c, id, body);
    return riff(c);
}

// Both chunk sizes come out right whatever the bodies hold, so a refusal must come from the
// contents.
Bytes fmt_then_data(const Bytes& f, const Bytes& d)
{
    Bytes c;
    chunk(c, "fmt ", f);
    chunk(c, "data", d);
    return riff(c);
}

// `reason` is a fragment looked for in the message, not its whole text.
struct Bad {
    const char* name;
    Bytes bytes;
    const char* reason;
};

TEST(WavCheck, RefusesBrokenAndHostileFiles)
{
    Bytes bad_rate = fmt(1, 22050, 16);
    // For 16-bit mono the byte rate is 22050 * 2 = 44100, so flipping the lowest bit makes it
    // 44101 and leaves the other fields consistent.
    bad_rate[8] ^= 1; // byte rate
    Bytes bad_align = fmt(2, 22050, 16);
    // Two channels of 16 bits make blocks of 4 bytes; 2 contradicts that while the byte rate stays
    // right.
    bad_align[12] = 2;
    Bytes data_first;
    chunk(data_first, "data", Bytes(4));
    chunk(data_first, "fmt ", fmt(1, 22050, 16));
    // Several cases sit right at an edge: `good` holds 100 samples, 200 bytes, so a data size of
    // 201 is one too many; 88001 samples at 8000 a second are just past eleven seconds. 0x20495641
    // written lowest byte first spells "AVI ".
    const Bad cases[] = {
        {"empty", {}, "empty"},
        {"not RIFF", Bytes(64, 'x'), "not a WAV"},
        {"RIFF but AVI", with32(good, 8, 0x20495641), "not a WAV"},
        {"header only", cut(good, 12), "no fmt chunk"},
        {"chunk size past the end", with32(good, 16, 1000), "past the end"},
        {"huge chunk size", with32(good, 16, 0xffffffff), "past the end"},
        {"data size past the end", with32(good, 40, 201), "past the end"},
        {"cut inside the data", cut(good, 100), "past the end"},
        {"fmt too short", only("fmt ", Bytes(14)), "shorter than 16"},
        {"compressed", fmt_then_data(fmt(1, 22050, 16, 2), Bytes(4)), "not PCM"},
        {"float", fmt_then_data(fmt(1, 22050, 32, 3), Bytes(4)), "not PCM"},
        {"no channel", fmt_then_data(fmt(0, 22050, 16), Bytes(4)), "channels"},
        {"six channels", fmt_then_data(fmt(6, 22050, 16), Bytes(12)), "channels"},
        {"24 bits", fmt_then_data(fmt(1, 22050, 24), Bytes(6)), "bits per sample"},
        {"rate 0", fmt_then_data(fmt(1, 0, 16), Bytes(4)), "sample rate"},
        {"rate 4 GHz", fmt_then_data(fmt(1, 0xfffffff0, 8), Bytes(4)), "sample rate"},
        {"byte rate wrong", fmt_then_data(bad_rate, Bytes(4)), "byte rate"},
        {"block size wrong", fmt_then_data(bad_align, Bytes(4)), "block size"},
        {"data before fmt", riff(data_first), "no fmt chunk"},
        {"no data chunk", only("fmt ", fmt(1, 22050, 16)), "no data chunk"},
        {"empty data", fmt_then_data(fmt(1, 22050, 16), {}), "no sample"},
        {"half a sample", fmt_then_data(fmt(1, 22050, 16), Bytes(3)), "inside a sample"},
        {"half a stereo frame", fmt_then_data(fmt(2, 22050, 16), Bytes(6)), "inside a sample"},
        {"eleven seconds", file(1, 8000, 8, 88001), "longer than 10 seconds"},
    };
    for (const Bad& c : cases) {
        Onda o;
        const char* r = verificar_wav(c.bytes.data(), c.bytes.size(), o);
        // Stops here on a null reason, since the next line builds a string from it.
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_NE(std::string(r).find(c.reason), std::string::npos) << c.name << ": " << r;
        EXPECT_EQ(o.amostras, nullptr) << c.name;
    }
    // Larger than any effect, whatever it says inside.
    Bytes big = good;
    // One byte over the limit, with the valid header and samples of `good` still in front of the
    // added zeros.
    big.resize(max_bytes_wav + 1);
    Onda o;
    EXPECT_NE(verificar_wav(big.data(), big.size(), o), nullptr);
}

TEST(WavCheck, AcceptsTheFormsTheMixerPlays)
{
    // The expected values are written by hand. Five 8-bit samples give 5 frames although a pad
    // byte follows them, and 80000 samples at 8000 a second are exactly ten seconds, which is
    // still accepted.
    struct Good {
        const char* name;
        Bytes bytes;
        int bits, canais, frequencia;
        std::size_t quadros;
    } cases[] = {
        {"16-bit mono", good, 16, 1, 22050, 100},
        {"8-bit stereo", file(2, 44100, 8, 3), 8, 2, 44100, 3},
        {"odd 8-bit data, padded", file(1, 8000, 8, 5), 8, 1, 8000, 5},
        {"ten seconds", file(1, 8000, 8, 80000), 8, 1, 8000, 80000},
    };
    // Other chunks before the data (odd ones padded), and an odd last
    // chunk whose pad is missing, are skipped.
    Bytes c;
    // Five bytes get a pad byte, so a reader that steps by the bare size would look for "fmt " one
    // byte early.
    chunk(c, "LIST", Bytes(5, 'i'));
    chunk(c, "fmt ", fmt(1, 48000, 16));
    chunk(c, "fact", Bytes(4));
    chunk(c, "data", Bytes(8));
    for (const Good& g : cases) {
        Onda o;
        EXPECT_EQ(verificar_wav(g.bytes.data(), g.bytes.size(), o), nullptr) << g.name;
        EXPECT_EQ(o.bits, g.bits) << g.name;
        EXPECT_EQ(o.canais, g.canais) << g.name;
        EXPECT_EQ(o.frequencia, g.frequencia) << g.name;
        EXPECT_EQ(o.quadros, g.quadros) << g.name;
    }
    const Bytes chunks = riff(c);
    Onda o;
    ASSERT_EQ(verificar_wav(chunks.data(), chunks.size(), o), nullptr);
    EXPECT_EQ(o.quadros, 4u);
    // The data chunk is last and holds 8 bytes. The samples are pointed to inside the caller's
    // buffer, not copied, so that buffer must outlive the Onda.
    EXPECT_EQ(o.amostras, chunks.data() + chunks.size() - 8);
}

TEST(WavCheck, SamplesAreTheFilesValuesAsTheMixerTakesThem)
{
    start_headless();
    Onda o;
    ASSERT_EQ(verificar_wav(good.data(), good.size(), o), nullptr);
    SAMPLE* s = criar_amostra(o);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->freq, 22050);
    EXPECT_EQ(s->len, 100u);
    // Signed in the file, unsigned in the mixer: -20000 is 0x8000 - 20000.
    const auto* d = static_cast<const std::uint16_t*>(s->data);
    EXPECT_EQ(d[0], 0x8000 - 20000);
    // 99 * 1000 - 20000 = 79000 wraps to 13464 in 16 bits; flipping the top bit gives 46232.
    EXPECT_EQ(d[99], static_cast<std::uint16_t>(99 * 1000 - 20000) ^ 0x8000);
    destroy_sample(s);

    const Bytes eight = file(2, 11025, 8, 4);
    ASSERT_EQ(verificar_wav(eight.data(), eight.size(), o), nullptr);
    s = criar_amostra(o);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stereo, 1);
    EXPECT_EQ(s->len, 4u);
    // 8-bit samples keep their values. Index 7 is the second channel of the fourth frame, as
    // channels alternate.
    EXPECT_EQ(static_cast<const unsigned char*>(s->data)[7], 7 * 7);
    destroy_sample(s);
}

// A file that cannot be used is one line naming it, and no sample.
TEST(WavLoad, OneLineForAFileThatCannotBeUsed)
{
    start_headless();
    // A writable array, because mkdtemp puts the name it chose over the X's.
    char dir[] = "/tmp/barcos-wav-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string base = dir;
    const std::string damaged = base + "/damaged.wav", fine = base + "/fine.wav",
                      fifo = base + "/fifo.wav", missing = base + "/missing.wav";
    // The 44 header bytes and only 16 of the 200 data bytes declared.
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 60);
    std::ofstream(fine, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<long>(good.size()));
    // Opening a FIFO to read normally blocks until a writer comes, and none does here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {missing, "cannot be opened"},
        {damaged, "past the end"},
        {fifo, "not a regular file"},
        {base, "not a regular file"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(carregar_wav(c.path.c_str()), nullptr) << c.path;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("barcos: " + c.path + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    testing::internal::CaptureStderr();
    SAMPLE* s = carregar_wav(fine.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->len, 100u);
    destroy_sample(s);
    // rmdir takes only an empty directory, so the files go first; `missing` was never made.
    for (const std::string& p : {damaged, fine, fifo})
        unlink(p.c_str());
    rmdir(dir);
}

} // namespace
