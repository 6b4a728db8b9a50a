// libFuzzer target: the reader of STUN's binding answer. The input's first
// 12 bytes are the transaction asked, the rest the datagram that came. An
// answer read is one with a port; anything else leaves the address alone.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/stun.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t id[12] = {};
    const std::size_t k = size < 12 ? size : 12;
    std::memcpy(id, data, k);
    // The datagram alone in its own buffer, so that a read past it is seen.
    const std::vector<std::uint8_t> datagrama(data + k, data + size);
    EnderecoVisto visto{1, 2};
    const LeituraDoStun l = ler_resposta_stun(datagrama.data(), datagrama.size(), id, visto);
    if (l == LeituraDoStun::CERTA ? visto.porta == 0 : visto.ipv4 != 1 || visto.porta != 2)
        std::abort();
    return 0;
}
