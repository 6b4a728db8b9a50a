/*
 * Checks the network packets as bytes: what the writer makes must read back, damaged packets must
 * be refused with the right reason, and the writer must refuse fields out of range. Small helpers
 * turn a Pacote into a byte vector and back. The refusal test patches or cuts well-formed bytes at
 * fixed offsets, or spells packets out by hand, so a change to the layout must be followed there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/pacote.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives an empty vector when the writer refuses the packet, because the writer then returns 0. The
// buffer starts at the largest packet's size, as the writer is told no length.
Bytes written(const Pacote& p)
{
    Bytes b(maior_pacote);
    b.resize(escrever_pacote(p, b.data()));
    return b;
}

LeituraDoPacote read(const Bytes& b, Pacote& p) { return ler_pacote(b.data(), b.size(), p); }

// Builds a run of passes starting at first, one byte of bits for each. Callers pass at most
// max_passadas_por_pacote entries; an empty list gives a count of 0, which the writer test uses.
Pacote commands(std::uint32_t first, std::vector<std::uint8_t> bits, std::uint32_t had)
{
    Pacote p;
    p.tipo = TipoDePacote::COMANDOS;
    p.primeira = first;
    p.quantas = std::uint8_t(bits.size());
    for (std::size_t i = 0; i < bits.size(); ++i)
        p.bits[i] = bits[i];
    p.recebidas = had;
    return p;
}

TEST(Packet, EveryFormReadsBackAsWritten)
{
    Pacote join;
    join.tipo = TipoDePacote::PEDIDO;
    // Ten hex digits fill the 40 bits a code may have. All five bytes differ, so one that the
    // reader lost or moved would show in the second writing.
    join.codigo = 0xfedcba9876ull;
    join.versao = "1.1.0";
    Pacote welcome;
    welcome.tipo = TipoDePacote::ACEITE;
    welcome.fps = 200;
    welcome.regras = "regatta=no";
    Pacote refusal;
    refusal.tipo = TipoDePacote::RECUSA;
    refusal.motivo = Motivo::ESPERE;
    Pacote hash;
    hash.tipo = TipoDePacote::RESUMO;
    hash.passada = 600;
    hash.resumo = 0x0123456789abcdefull;
    std::vector<std::uint8_t> full(max_passadas_por_pacote, B_CIMA | B_ESC);

    // The last run starts 32 below the highest pass number and has 32 passes, so it ends at
    // 0xfffffffe, just short of wrapping.
    for (const Pacote& p : {join, welcome, refusal, hash, commands(70000, {0, B_ENTER, 63}, 69990),
                            commands(0xffffffffu - 32, full, 5)}) {
        const Bytes b = written(p);
        ASSERT_FALSE(b.empty());
        Pacote q;
        ASSERT_EQ(read(b, q), LeituraDoPacote::OK) << int(p.tipo);
        // Compares bytes, not structs, so fields that this type of packet does not carry play no
        // part.
        EXPECT_EQ(written(q), b);
    }
    // A commands packet is small enough to go many times a second.
    EXPECT_LE(written(commands(0, full, 0)).size(), 45u);
}

TEST(Packet, BadPacketsAreRefusedWithTheirReason)
{
    // Offsets used below: mark at 0 and 1, protocol at 2, type at 3, first pass from 4, count at
    // 12, bits from 13.
    const Bytes good = written(commands(10, {1, 2, 3}, 9));
    Bytes join_other_version = written([] {
        Pacote p;
        p.tipo = TipoDePacote::PEDIDO;
        p.versao = "1.1.0";
        return p;
    }());
    join_other_version[2] = versao_do_protocolo + 1;
    // Changes one byte of a good packet and keeps its length, so the row has a single fault to
    // report.
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + long(n)); };
    // All 25 letters promised by the length byte are present, so the refusal must be for the
    // length itself and not for a cut packet.
    const Bytes hello_long_version = {'B', 'N', versao_do_protocolo, 1, 0, 0, 0, 0, 0, 0, 0, 0, 25,
                                      'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a',
                                      'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'};
    const Bytes hello_control = {'B', 'N', versao_do_protocolo, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 'a', '\n'};
    // The code takes 8 bytes, lowest first, so a 1 in the sixth is 256^5, the first value that
    // needs a 41st bit.
    const Bytes hello_code = {'B', 'N', versao_do_protocolo, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}; // 2^40
    const Bytes hello_code_cut = {'B', 'N', versao_do_protocolo, 1, 0, 0, 0, 0, 0, 0};
    // The join of the first protocol: a 6-digit code in 4 bytes.
    const Bytes hello_first_protocol = {'B', 'N', 1, 1, 0x79, 0x10, 0, 0, 5, '1', '.', '1', '.', '0'};
    const Bytes welcome_pace0 = {'B', 'N', versao_do_protocolo, 2, 0, 0, 0};
    const Bytes welcome_pace = {'B', 'N', versao_do_protocolo, 2, 0xe9, 0x03, 0}; // 1001
    const Bytes refusal_reason = {'B', 'N', versao_do_protocolo, 3, 6};
    const Bytes hash_short = {'B', 'N', versao_do_protocolo, 5, 1, 2, 3};
    // Its pass count is 0, a fault of its own, yet LONGO is expected: the size must be judged
    // before the fields.
    Bytes huge(maior_pacote + 1, 0);
    huge[0] = 'B', huge[1] = 'N', huge[2] = versao_do_protocolo, huge[3] = 4;
    Bytes past_end = written(commands(0xffffffffu - 3, {1, 1}, 0));
    // Byte 4 is the lowest of the first pass, so 0xfffffffc becomes 0xffffffff and the second of
    // the two passes would be number 0.
    past_end[4] = 0xff; // the first pass moved so that the run wraps

    const struct {
        const char* what;
        Bytes bytes;
        LeituraDoPacote expected;
    } cases[] = {
        {"empty", {}, LeituraDoPacote::CURTO},
        {"header cut", cut(3), LeituraDoPacote::CURTO},
        {"body cut", cut(good.size() - 1), LeituraDoPacote::CURTO},
        {"one byte more", [&] { Bytes b = good; b.push_back(0); return b; }(), LeituraDoPacote::LONGO},
        {"over the largest", huge, LeituraDoPacote::LONGO},
        {"another game", with(0, 'X'), LeituraDoPacote::MARCA},
        {"another protocol", with(2, versao_do_protocolo + 1), LeituraDoPacote::PROTOCOLO},
        {"type 0", with(3, 0), LeituraDoPacote::TIPO},
        {"type 6", with(3, 6), LeituraDoPacote::TIPO},
        {"no passes", with(12, 0), LeituraDoPacote::CAMPO},
        {"33 passes", with(12, max_passadas_por_pacote + 1), LeituraDoPacote::CAMPO},
        {"a bit that does not exist", with(13, 128), LeituraDoPacote::BITS},
        {"the top bit", with(15, 0x80), LeituraDoPacote::BITS},
        {"a run past the last pass", past_end, LeituraDoPacote::CAMPO},
        {"a code of 41 bits", hello_code, LeituraDoPacote::CAMPO},
        {"a code cut", hello_code_cut, LeituraDoPacote::CURTO},
        {"a version too long", hello_long_version, LeituraDoPacote::CAMPO},
        {"a version with a line end", hello_control, LeituraDoPacote::CAMPO},
        {"pace 0", welcome_pace0, LeituraDoPacote::CAMPO},
        {"pace 1001", welcome_pace, LeituraDoPacote::CAMPO},
        {"a reason that does not exist", refusal_reason, LeituraDoPacote::CAMPO},
        {"a hash cut", hash_short, LeituraDoPacote::CURTO},
    };
    for (const auto& c : cases) {
        Pacote p;
        EXPECT_EQ(read(c.bytes, p), c.expected) << c.what;
    }
    // A join of another protocol still says it is a join, so that the host
    // can tell it why.
    Pacote p;
    // The first join differs from the writer's bytes only in the protocol number; the next has the
    // older layout too. The type must be read from the header alone.
    EXPECT_EQ(read(join_other_version, p), LeituraDoPacote::PROTOCOLO);
    EXPECT_EQ(p.tipo, TipoDePacote::PEDIDO);
    EXPECT_EQ(read(hello_first_protocol, p), LeituraDoPacote::PROTOCOLO);
    EXPECT_EQ(p.tipo, TipoDePacote::PEDIDO);
}

TEST(Packet, TheWriterRefusesWhatNoReaderTakes)
{
    // Starts from a packet the writer takes, so that the bit set next is the only cause for
    // refusal.
    Pacote p = commands(0, {B_CIMA}, 0);
    p.bits[0] = 128;
    EXPECT_EQ(written(p).size(), 0u);
    p = commands(0, {}, 0);
    EXPECT_EQ(written(p).size(), 0u);
    Pacote join;
    join.tipo = TipoDePacote::PEDIDO;
    // One more than the largest 40-bit code.
    join.codigo = std::uint64_t(1) << 40;
    EXPECT_EQ(written(join).size(), 0u);
}

} // namespace
