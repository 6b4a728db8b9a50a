#ifndef WAV_H
#define WAV_H

#include <allegro.h>
#include <cstddef>

// What a checked WAV file holds: PCM, 8 or 16 bits, mono or stereo.
struct Onda {
    int bits = 0;
    int canais = 0;
    int frequencia = 0;
    const unsigned char* amostras = nullptr; // inside the bytes checked
    std::size_t quadros = 0;                 // samples of each channel
};

// Checks a WAV file's bytes: the RIFF and WAVE headers, every chunk inside
// the file, a PCM format the mixer plays and one data chunk of whole
// samples, of at most ten seconds. Returns nullptr and fills `onda` when
// the file can be played, else the reason, in words for the player.
const char* verificar_wav(const unsigned char* dados, std::size_t tamanho, Onda& onda);

// The library's sample of a checked file (its 16-bit samples are unsigned),
// or nullptr when there is no memory for it.
SAMPLE* criar_amostra(const Onda& onda);

// A WAV file read whole, checked and made the library's sample; when it
// cannot be, one line on stderr names the file and the reason, and the
// result is nullptr.
SAMPLE* carregar_wav(const char* caminho);

// The largest file verificar_wav can accept, with room for other chunks.
constexpr std::size_t max_bytes_wav = std::size_t(4) << 20;

#endif
