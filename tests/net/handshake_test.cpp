#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "net/codigo.h"
#include "net/enderecos.h"
#include "net/enlace.h"
#include "net/porteiro.h"

namespace {

Pacote join(std::uint32_t code, const std::string& version = "1.1.0")
{
    Pacote p;
    p.tipo = Tipo::PEDIDO;
    p.codigo = code;
    p.versao = version;
    return p;
}

TEST(SessionCode, SixDigitsExactly)
{
    EXPECT_EQ(codigo_em_texto(4217), "004217");
    std::uint32_t c = 0;
    EXPECT_TRUE(ler_codigo("004217", c));
    EXPECT_EQ(c, 4217u);
    for (const char* bad : {"", "4217", "0042170", "00421x", " 04217", "-04217", "99999999999"})
        EXPECT_FALSE(ler_codigo(bad, c)) << bad;
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(sortear_codigo(), codigos);
}

TEST(HostLine, PortCodeAndAddresses)
{
    EXPECT_EQ(linha_do_anfitriao(27960, 4217, {}), "host: port 27960, code 004217");
    EXPECT_EQ(linha_do_anfitriao(3000, 999999, {"192.168.1.20", "10.0.0.3"}),
              "host: port 3000, code 999999 (join at 192.168.1.20, 10.0.0.3)");
    // Every machine has at least its loopback address.
    EXPECT_FALSE(enderecos_locais().empty());
}

TEST(Doorkeeper, ChecksVersionThenCodeAndDrawsANewCodeAfterFiveWrongOnes)
{
    std::uint32_t next = 111111;
    Porteiro porteiro("1.1.0", [&] { return next++; });
    ASSERT_EQ(porteiro.codigo(), 111111u);

    // Another protocol or another game is told so, and spends no try.
    EXPECT_EQ(porteiro.avaliar(Leitura::PROTOCOLO, join(111111)).motivo, Motivo::PROTOCOLO);
    EXPECT_EQ(porteiro.avaliar(Leitura::OK, join(111111, "1.0.0")).motivo, Motivo::VERSAO);
    EXPECT_EQ(porteiro.erros(), 0);

    for (int i = 1; i < erros_por_codigo; ++i) {
        const Porteiro::Resposta r = porteiro.avaliar(Leitura::OK, join(1));
        EXPECT_FALSE(r.aceito);
        EXPECT_EQ(r.motivo, Motivo::CODIGO);
        EXPECT_FALSE(r.codigo_novo);
    }
    const Porteiro::Resposta fifth = porteiro.avaliar(Leitura::OK, join(1));
    EXPECT_TRUE(fifth.codigo_novo);
    EXPECT_EQ(porteiro.codigo(), 111112u);
    // The old code is spent.
    EXPECT_FALSE(porteiro.avaliar(Leitura::OK, join(111111)).aceito);

    EXPECT_TRUE(porteiro.avaliar(Leitura::OK, join(111112)).aceito);
    porteiro.ocupar();
    EXPECT_EQ(porteiro.avaliar(Leitura::OK, join(111112)).motivo, Motivo::CHEIO);
}

TEST(Doorkeeper, ANewCodeIsNeverTheOldOne)
{
    Porteiro porteiro("v", [] { return 5u; });
    for (int i = 0; i < erros_por_codigo; ++i)
        porteiro.avaliar(Leitura::OK, join(1, "v"));
    EXPECT_NE(porteiro.codigo(), 5u);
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
