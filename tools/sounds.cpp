#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kTau = 6.283185307179586;

// The level every effect is brought to, and the ceiling of its peaks.
constexpr double kLevel = -20.0;
constexpr double kTurnLevel = -24.0;
constexpr double kCeiling = -3.0;

using Wave = std::vector<double>;

int samples(double seconds) { return static_cast<int>(seconds * kSoundRate); }

// A quick rise, then an exponential fall: no click at either end.
double envelope(int i, int n, double attack, double decay)
{
    const double t = double(i) / kSoundRate;
    const double rise = std::min(1.0, t / attack);
    const double tail = std::min(1.0, double(n - 1 - i) / (0.004 * kSoundRate));
    return rise * std::exp(-t / decay) * std::max(0.0, tail);
}

// A bell-like tone: the fundamental and two soft partials.
void tone(Wave& w, double start, double seconds, double hz, double decay, double gain = 1)
{
    const int first = samples(start);
    const int n = samples(seconds);
    if (int(w.size()) < first + n)
        w.resize(first + n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSoundRate;
        const double v = std::sin(kTau * hz * t) + 0.30 * std::sin(kTau * 2 * hz * t) +
                         0.08 * std::sin(kTau * 3 * hz * t);
        w[first + i] += gain * v * envelope(i, n, 0.003, decay);
    }
}

// Seeded white noise, made smoother by a one-pole low pass.
Wave noise(double seconds, double smooth, uint32_t seed)
{
    Wave w(samples(seconds));
    double y = 0;
    for (double& v : w) {
        seed = seed * 1664525u + 1013904223u;
        const double x = double(seed >> 8) / double(1 << 24) * 2 - 1;
        y += (x - y) * smooth;
        v = y;
    }
    return w;
}

// The menu's cursor: a short, high tick.
Wave cursor()
{
    Wave w;
    tone(w, 0, 0.07, 1320, 0.018);
    return w;
}

// A choice: two notes a fifth apart, rising.
Wave choice()
{
    Wave w;
    tone(w, 0, 0.09, 660, 0.05);
    tone(w, 0.07, 0.16, 990, 0.06);
    return w;
}

// Two hulls meeting: a low thud whose pitch falls, with a little wash.
Wave bump()
{
    const int n = samples(0.18);
    Wave w(n);
    const Wave wash = noise(0.18, 0.08, 7);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSoundRate;
        phase += kTau * (70 + 90 * std::exp(-t / 0.03)) / kSoundRate;
        w[i] = (std::sin(phase) + 0.5 * wash[i]) * envelope(i, n, 0.002, 0.05);
    }
    return w;
}

// A turn: a soft swish of water, rising and falling.
Wave turn()
{
    const int n = samples(0.14);
    Wave w = noise(0.14, 0.12, 11);
    for (int i = 0; i < n; ++i)
        w[i] *= std::sin(kTau / 2 * i / n);
    return w;
}

Wave count_down()
{
    Wave w;
    tone(w, 0, 0.16, 880, 0.08);
    return w;
}

Wave start()
{
    Wave w;
    tone(w, 0, 0.45, 1760, 0.2);
    return w;
}

// A gate: a chime, pitched by the player.
Wave gate(double hz)
{
    Wave w;
    tone(w, 0, 0.22, hz, 0.09);
    tone(w, 0.06, 0.22, hz * 1.5, 0.08, 0.6);
    return w;
}

// The finish: an arpeggio up to the octave.
Wave finish()
{
    Wave w;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int k = 0; k < 4; ++k)
        tone(w, 0.11 * k, k == 3 ? 0.5 : 0.2, notes[k], k == 3 ? 0.18 : 0.08);
    return w;
}

double rms(const Wave& w)
{
    double sum = 0;
    for (double v : w)
        sum += v * v;
    return std::sqrt(sum / std::max<std::size_t>(1, w.size()));
}

// Scaled to the level, or lower if the peaks would pass the ceiling.
Sound level(const Wave& w, double dbfs)
{
    double peak = 0;
    for (double v : w)
        peak = std::max(peak, std::abs(v));
    const double gain = std::min(std::pow(10, dbfs / 20) / rms(w),
                                 std::pow(10, kCeiling / 20) / peak);
    Sound s(w.size());
    for (std::size_t i = 0; i < w.size(); ++i)
        s[i] = static_cast<int16_t>(std::lround(std::clamp(w[i] * gain, -1.0, 1.0) * 32767));
    return s;
}

void put16(std::vector<unsigned char>& b, unsigned v)
{
    b.push_back(v & 0xff);
    b.push_back(v >> 8 & 0xff);
}

void put32(std::vector<unsigned char>& b, unsigned v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

} // namespace

std::vector<Effect> make_effects()
{
    return {
        {"cursor.wav", level(cursor(), kLevel)},
        {"escolha.wav", level(choice(), kLevel)},
        {"batida.wav", level(bump(), kLevel)},
        {"giro.wav", level(turn(), kTurnLevel)},
        {"contagem.wav", level(count_down(), kLevel)},
        {"largada.wav", level(start(), kLevel)},
        {"portao1.wav", level(gate(1046.5), kLevel)},
        {"portao2.wav", level(gate(783.99), kLevel)},
        {"chegada.wav", level(finish(), kLevel)},
    };
}

double rms_dbfs(const Sound& s)
{
    Wave w(s.begin(), s.end());
    for (double& v : w)
        v /= 32767;
    return 20 * std::log10(std::max(rms(w), 1e-9));
}

double peak_dbfs(const Sound& s)
{
    int peak = 1;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(int(v)));
    return 20 * std::log10(peak / 32767.0);
}

std::vector<unsigned char> wav_bytes(const Sound& s)
{
    const unsigned data = static_cast<unsigned>(s.size() * 2);
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
    put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);                // PCM
    put16(b, 1);                // mono
    put32(b, kSoundRate);
    put32(b, kSoundRate * 2);   // bytes a second
    put16(b, 2);                // bytes a sample
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data);
    for (int16_t v : s)
        put16(b, static_cast<uint16_t>(v));
    return b;
}

bool save_wav(const std::string& path, const Sound& s)
{
    const std::vector<unsigned char> b = wav_bytes(s);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}
