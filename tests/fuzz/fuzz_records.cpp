// libFuzzer target: the records file's reader. A file read without a fault
// must write back to the same text, and read again to the same records; a
// refused file leaves the records as they were.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race_rules/recordes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string texto(reinterpret_cast<const char*>(data), size);
    Recordes r;
    r.anotar(2, 7, 9, 1);
    const Recordes antes = r;
    if (ler_recordes(texto, r) != LeituraDosRecordes::CERTO) {
        if (!(r == antes))
            std::abort();
        return 0;
    }
    const std::string escrito = escrever_recordes(r);
    Recordes de_novo;
    if (ler_recordes(escrito, de_novo) != LeituraDosRecordes::CERTO || !(de_novo == r) ||
        escrever_recordes(de_novo) != escrito)
        std::abort();
    return 0;
}
