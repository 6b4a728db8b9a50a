#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "net/codigo.h"
#include "net/enderecos.h"
#include "net/enlace.h"
#include "net/porteiro.h"

namespace {

Pacote join(std::uint64_t code, const std::string& version = "1.1.0")
{
    Pacote p;
    p.tipo = TipoDePacote::PEDIDO;
    p.codigo = code;
    p.versao = version;
    return p;
}

TEST(SessionCode, EightSymbolsOfBase32)
{
    EXPECT_EQ(codigo_em_texto(0), "0000-0000");
    EXPECT_EQ(codigo_em_texto(133), "0000-0045");
    EXPECT_EQ(codigo_em_texto(codigos - 1), "ZZZZ-ZZZZ");
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t drawn = sortear_codigo();
        ASSERT_LT(drawn, codigos);
        std::uint64_t back = codigos;
        ASSERT_TRUE(ler_codigo(codigo_em_texto(drawn).c_str(), back));
        EXPECT_EQ(back, drawn);
    }
    const struct {
        const char* text;
        bool ok;
        std::uint64_t value;
    } cases[] = {
        {"0000-0045", true, 133},
        {"00000045", true, 133},
        {"0000 0045", true, 133},
        {"zzzz-zzzz", true, codigos - 1},
        {"OOOO-OO4S", true, 4 * 32 + 25}, // O is 0
        {"0000-00IL", true, 33},          // I and L are 1
        {"", false, 0},
        {"----", false, 0},
        {"0000-004", false, 0},
        {"0000-00450", false, 0},
        {"0000-004U", false, 0},
        {"0000_0045", false, 0},
        {"004217", false, 0},
        {"0000-004\xc3\xa9", false, 0},
    };
    for (const auto& c : cases) {
        std::uint64_t v = 7;
        EXPECT_EQ(ler_codigo(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 7u) << c.text;
    }
}

TEST(HostLine, PortCodeAndAddresses)
{
    EXPECT_EQ(linha_do_anfitriao(27960, 133, {}), "host: port 27960, code 0000-0045");
    EXPECT_EQ(linha_do_anfitriao(3000, codigos - 1, {"192.168.1.20", "10.0.0.3"}),
              "host: port 3000, code ZZZZ-ZZZZ (join at 192.168.1.20, 10.0.0.3)");
    // Every machine has at least its loopback address.
    EXPECT_FALSE(enderecos_locais().empty());
}

constexpr std::uint32_t here = 0x0100007f, there = 0x0200007f;

TEST(Doorkeeper, VersionsFirstThenTheCodeWithinTheLimits)
{
    Porteiro porteiro("1.1.0", 4217, {2, 2, 1000, 60000, 1024});
    std::uint32_t t = 0;
    // Another protocol or another game is told so, and spends nothing.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::PROTOCOLO, join(4217), here, t).motivo, Motivo::PROTOCOLO);
        EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(4217, "1.0.0"), here, t).motivo, Motivo::VERSAO);
    }
    EXPECT_EQ(porteiro.tentados(), 0u);

    // A wrong code makes its address wait 1 s, then 2 s, 4 s...
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(1), here, t).motivo, Motivo::CODIGO);
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(4217), here, t + 999).motivo, Motivo::ESPERE)
        << "not even the right code is tried while the address waits";
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(2), here, t + 1000).motivo, Motivo::CODIGO);
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(3), here, t + 2999).motivo, Motivo::ESPERE);
    EXPECT_EQ(porteiro.tentados(), 2u);
    // Another address is not held by it, but the budget all share is: two
    // at once, then two a second.
    t = 3000;
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(3), there, t).motivo, Motivo::CODIGO);
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(4), 0x0300007f, t).motivo, Motivo::CODIGO);
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(4217), 0x0400007f, t).motivo, Motivo::ESPERE);
    const Porteiro::Resposta right = porteiro.avaliar(LeituraDoPacote::OK, join(4217), 0x0400007f, t + 500);
    EXPECT_TRUE(right.aceito);
    porteiro.ocupar();
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(4217), 0x0500007f, t + 5000).motivo, Motivo::CHEIO);
}

TEST(Doorkeeper, TheClockMayWrap)
{
    Porteiro porteiro("v", 9, {2, 2, 1000, 60000, 1024});
    const std::uint32_t t = 0xffffff00u;
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(1, "v"), here, t).motivo, Motivo::CODIGO);
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(9, "v"), here, t + 500).motivo, Motivo::ESPERE);
    EXPECT_TRUE(porteiro.avaliar(LeituraDoPacote::OK, join(9, "v"), here, t + 1100).aceito);
}

// 10,000 wrong codes, one every millisecond, from one address and from as
// many addresses: the codes tried stay within what the limits allow for the
// time they took, and the right code (the 10,000th) is never reached.
TEST(Doorkeeper, TenThousandGuessesGetNoFurtherThanTheLimitsAllow)
{
    const LimitesDaPorta limits; // the program's own
    for (const bool many : {false, true}) {
        Porteiro porteiro("v", 9999, limits);
        std::uint32_t t = 5;
        bool in = false;
        for (std::uint32_t guess = 0; guess < 10000; ++guess, ++t)
            in = porteiro.avaliar(LeituraDoPacote::OK, join(guess, "v"), many ? 0x0a000000u + guess : here, t).aceito || in;
        EXPECT_FALSE(in) << (many ? "many addresses" : "one address");
        // 10 s: one address waits 1 + 2 + 4 s after its first three codes;
        // all addresses together get the burst and two codes a second.
        const std::uint64_t allowed = many ? std::uint64_t(limits.rajada + limits.por_segundo * 10) : 4u;
        EXPECT_LE(porteiro.tentados(), allowed) << (many ? "many addresses" : "one address");
        EXPECT_GE(porteiro.tentados(), many ? 20u : 4u) << "the limits let honest joins through";
    }
}

// Remembering addresses costs bounded memory: the oldest is forgotten.
TEST(Doorkeeper, ForgetsTheOldestAddressBeyondItsRoom)
{
    Porteiro porteiro("v", 9, {1000, 1000, 60000, 60000, 4});
    for (std::uint32_t a = 1; a <= 5; ++a)
        EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(1, "v"), a, a).motivo, Motivo::CODIGO);
    EXPECT_EQ(porteiro.avaliar(LeituraDoPacote::OK, join(9, "v"), 5, 10).motivo, Motivo::ESPERE);
    EXPECT_TRUE(porteiro.avaliar(LeituraDoPacote::OK, join(9, "v"), 1, 10).aceito) << "address 1 was forgotten";
}

TEST(Address, HostAndPort)
{
    const struct {
        const char* text;
        bool ok;
        const char* name;
        std::uint16_t port;
    } cases[] = {
        {"192.168.1.20", true, "192.168.1.20", 27960},
        {"192.168.1.20:3000", true, "192.168.1.20", 3000},
        {"example.org:65535", true, "example.org", 65535},
        {":3000", true, "", 3000},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:30a", false, "", 0},
        {"host:-1", false, "", 0},
        {"::1", false, "", 0},
        {"[::1]:3000", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string name, error;
        std::uint16_t port = porta_padrao;
        EXPECT_EQ(ler_endereco(c.text, name, port, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(name, c.name) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

} // namespace
