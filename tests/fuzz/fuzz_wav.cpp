// libFuzzer target: the check of the effects' WAV files, and for whatever
// it lets through, the sample made of it, as the game loads an effect.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/wav.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    Onda onda;
    if (verificar_wav(dados, tamanho, onda))
        return 0;
    // What the check lets through lies inside the input.
    const std::size_t bytes = onda.quadros * std::size_t(onda.canais * onda.bits / 8);
    if (onda.amostras < dados || bytes == 0 ||
        bytes > std::size_t(dados + tamanho - onda.amostras)) {
        std::fprintf(stderr, "the samples lie outside the file\n");
        std::abort();
    }
    SAMPLE* s = criar_amostra(onda);
    if (!s)
        std::abort();
    destroy_sample(s);
    return 0;
}
