/*
 * Writes a STUN binding request and reads its answer, working on byte buffers only, with no
 * socket. The same twelve-byte id must go to both functions, since it ties an answer to its
 * request. Reading checks the header, then walks the attributes one by one, and sets the caller's
 * result only once the whole datagram has passed.
 */
#include "net/stun.h"

#include <cstring>

namespace {

constexpr std::uint32_t magico = 0x2112A442;
constexpr std::uint16_t resposta_de_ligacao = 0x0101;
constexpr std::uint16_t endereco_mapeado = 0x0001;
constexpr std::uint16_t endereco_mapeado_xor = 0x0020;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t u32(const std::uint8_t* p)
{
    // Each byte is widened before its shift: as a plain int, a first byte of 128 or more would
    // overflow when shifted by 24.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

} // namespace

std::string EnderecoVisto::texto() const
{
    return std::to_string(ipv4 >> 24) + "." + std::to_string(ipv4 >> 16 & 255) + "." +
           std::to_string(ipv4 >> 8 & 255) + "." + std::to_string(ipv4 & 255) + ":" + std::to_string(porta);
}

void escrever_pedido_stun(const std::uint8_t id[12], std::uint8_t s[tamanho_do_pedido_stun])
{
    // Binding request, no attributes, the magic cookie, the transaction.
    const std::uint8_t cabeca[8] = {0x00, 0x01, 0x00, 0x00, 0x21, 0x12, 0xA4, 0x42};
    std::memcpy(s, cabeca, 8);
    std::memcpy(s + 8, id, 12);
}

LeituraDoStun ler_resposta_stun(const std::uint8_t* d, std::size_t n, const std::uint8_t id[12], EnderecoVisto& visto)
{
    // Ours: a binding success answer to this very transaction.
    if (n < 20 || u16(d) != resposta_de_ligacao || u32(d + 4) != magico || std::memcmp(d + 8, id, 12) != 0)
        return LeituraDoStun::OUTRA;
    const std::size_t corpo = u16(d + 2);
    // The attributes must fill the datagram exactly, in whole four-byte words.
    if (corpo % 4 != 0 || 20 + corpo != n)
        return LeituraDoStun::DANIFICADA;
    bool achou = false, xor_achou = false;
    EnderecoVisto v;
    for (std::size_t i = 20; i < n;) {
        if (n - i < 4)
            return LeituraDoStun::DANIFICADA;
        const std::uint16_t tipo = u16(d + i), tamanho = u16(d + i + 2);
        // Attributes are padded to four bytes but their length field leaves the padding out:
        // length 5 takes up 8.
        const std::size_t com_enchimento = (std::size_t(tamanho) + 3) & ~std::size_t(3);
        if (n - i - 4 < com_enchimento)
            return LeituraDoStun::DANIFICADA;
        const std::uint8_t* valor = d + i + 4;
        if (tipo == endereco_mapeado || tipo == endereco_mapeado_xor) {
            // family 1 is IPv4: 8 bytes; IPv6 (family 2) is not ours.
            if (tamanho < 4)
                return LeituraDoStun::DANIFICADA;
            if (valor[1] == 1 && tamanho == 8) {
                const bool x = tipo == endereco_mapeado_xor;
                // The XOR form wins in whichever order the two come: a plain address is taken only
                // while no XOR one has been seen.
                if (x || !xor_achou) {
                    // The XOR form hides the port under the cookie's upper half and the address
                    // under all of it: 0x2EB2 ^ 0x2112 is 0x0FA0, port 4000.
                    v.porta = static_cast<std::uint16_t>(u16(valor + 2) ^ (x ? magico >> 16 : 0));
                    v.ipv4 = u32(valor + 4) ^ (x ? magico : 0);
                    achou = true;
                    xor_achou |= x;
                }
            } else if (valor[1] != 2) {
                return LeituraDoStun::DANIFICADA;
            }
        }
        i += 4 + com_enchimento;
    }
    if (!achou || v.porta == 0)
        return LeituraDoStun::DANIFICADA;
    visto = v;
    return LeituraDoStun::CERTA;
}
