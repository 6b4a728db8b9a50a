// The effects as built: every file the game loads is there, passes the
// check, is short, and none is louder than another by more than a few dB.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/wav.h"

namespace {

const char* const effects[] = {"cursor",   "escolha", "batida",  "giro",   "contagem",
                               "largada",  "portao1", "portao2", "chegada"};

struct Level {
    double rms, peak; // dB below full scale
};

Level level(const Onda& o)
{
    double sum = 0, peak = 0;
    for (std::size_t i = 0; i < o.quadros; ++i) {
        const auto v = static_cast<std::int16_t>(o.amostras[2 * i] | o.amostras[2 * i + 1] << 8);
        sum += double(v) * v;
        peak = std::max(peak, std::abs(double(v)));
    }
    return {10 * std::log10(sum / o.quadros / (32768.0 * 32768)), 20 * std::log10(peak / 32768)};
}

TEST(Effects, AreCheckedShortAndLevelled)
{
    double loudest = -200, quietest = 0;
    for (const char* name : effects) {
        std::ifstream f(std::string(SOUND_DIR) + "/" + name + ".wav", std::ios::binary);
        ASSERT_TRUE(f) << name;
        const std::vector<unsigned char> b{std::istreambuf_iterator<char>(f), {}};
        Onda o;
        ASSERT_EQ(verificar_wav(b.data(), b.size(), o), nullptr) << name;
        EXPECT_EQ(o.bits, 16) << name;
        EXPECT_EQ(o.canais, 1) << name;
        // Short enough that two in a row do not pile up.
        EXPECT_LE(o.quadros, std::size_t(o.frequencia)) << name;
        const Level l = level(o);
        EXPECT_LE(l.peak, -1.0) << name << " clips";
        EXPECT_GE(l.rms, -30.0) << name << " is barely audible";
        loudest = std::max(loudest, l.rms);
        quietest = std::min(quietest, l.rms);
    }
    EXPECT_LE(loudest - quietest, 6.0);
}

} // namespace
