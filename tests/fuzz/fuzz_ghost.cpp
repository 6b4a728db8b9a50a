// libFuzzer target: the ghost's reader. A ghost read without a fault must
// write back to the same text, and read again to the same ghost; a refused
// one leaves the ghost as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race_rules/fantasma.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string texto(reinterpret_cast<const char*>(data), size);
    const Fantasma antes{3, true, 1, 1, {1, 2}};
    Fantasma f = antes;
    int versao = 0;
    if (ler_fantasma(texto, f, versao) != LeituraDoFantasma::CERTO) {
        if (!(f == antes))
            std::abort();
        return 0;
    }
    const std::string escrito = escrever_fantasma(f);
    Fantasma de_novo;
    if (ler_fantasma(escrito, de_novo, versao) != LeituraDoFantasma::CERTO || !(de_novo == f) ||
        escrever_fantasma(de_novo) != escrito)
        std::abort();
    return 0;
}
