// libFuzzer target: the reader of recorded sessions, over the whole file,
// header and every pass's command, as --verify and --replay read it. The bytes reach
// it through a memory stream, so no file is made.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sessions/leitor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    static std::uint8_t nada = 0;
    std::FILE* f = fmemopen(tamanho ? const_cast<std::uint8_t*>(dados) : &nada, tamanho ? tamanho : 1,
                            "rb");
    if (!f)
        std::abort();
    // An empty input is the empty file: the one byte above is never read.
    if (!tamanho)
        std::fgetc(f);
    Leitor leitor(f, "fuzz.rec");
    Leitor::Resultado r = tamanho ? leitor.cabecalho() : Leitor::RUIM;
    std::uint32_t passadas = 0;
    while (r == Leitor::PASSADA) {
        Comando c;
        bool marco = false;
        std::uint32_t m = 0;
        r = leitor.proxima(c, marco, m);
        if (r != Leitor::PASSADA)
            break;
        ++passadas;
    }
    // What the reader counts is what it handed out; every fault is told.
    if (leitor.total() != passadas || (r != Leitor::FIM && tamanho && leitor.erro().empty()))
        std::abort();
    std::fclose(f);
    return 0;
}
