// The synthesiser of the game's sound effects: every effect is made here
// from sines and seeded noise, so the same build always makes the same bytes.
#ifndef TOOLS_SOUNDS_H
#define TOOLS_SOUNDS_H

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSoundRate = 22050;  // samples a second, mono

// One effect: signed 16-bit samples at kSoundRate.
using Sound = std::vector<int16_t>;

struct Effect {
    const char* file;  // its name in Arquivos/Sons
    Sound sound;
};

// Every effect the game plays, each levelled to the same loudness (the
// turn a few dB under the rest, since it comes often).
std::vector<Effect> make_effects();

// The RMS level of a sound in dB below full scale, and its peak.
double rms_dbfs(const Sound& s);
double peak_dbfs(const Sound& s);

// A canonical 44-byte-header PCM WAV file of the sound.
std::vector<unsigned char> wav_bytes(const Sound& s);
bool save_wav(const std::string& path, const Sound& s);

#endif
