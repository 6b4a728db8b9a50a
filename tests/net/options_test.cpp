// The command line of network play: what each form asks for, and every
// misuse refused with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/linha_de_comando.h"

namespace {

// Takes the vector by value, so pushing the program name in front leaves the table row as it was
// written.
Pedido read(std::vector<const char*> args)
{
    // The parser gets the shape main() gets, with the program name at index 0 and the count
    // including it. For {"--host"} that is argc 2.
    args.insert(args.begin(), "barcos");
    return ler_linha_de_comando(static_cast<int>(args.size()), args.data());
}

TEST(NetOptions, WhatEachFormAsksFor)
{
    const struct {
        std::vector<const char*> args;
        // NENHUM is the role expected when the line asks for no network play at all.
        Pedido::Rede::Papel role;
        const char* address;
        // Kept as text, since "004217" has to come back with its leading zeros.
        const char* code;
        int port;
    } cases[] = {
        {{"--host"}, Pedido::Rede::ANFITRIAO, "", "", 0},
        {{"--host", "--fps", "60"}, Pedido::Rede::ANFITRIAO, "", "", 0},
        {{"--host", "192.168.1.20:3000"}, Pedido::Rede::ANFITRIAO, "192.168.1.20:3000", "", 0},
        {{"--host=:3000"}, Pedido::Rede::ANFITRIAO, ":3000", "", 0},
        {{"--host", "--port", "3000"}, Pedido::Rede::ANFITRIAO, "", "", 3000},
        {{"--join", "example.org", "--code", "004217"}, Pedido::Rede::CONVIDADO, "example.org", "004217", 0},
        {{"--code=004217", "--join=10.0.0.3:3000"}, Pedido::Rede::CONVIDADO, "10.0.0.3:3000", "004217", 0},
        {{"--join", "h", "--code", "000000", "--port", "65535"}, Pedido::Rede::CONVIDADO, "h", "000000", 65535},
        {{"--fps", "60"}, Pedido::Rede::NENHUM, "", "", 0},
        {{"--host", "--record", "x.rec", "--force"}, Pedido::Rede::ANFITRIAO, "", "", 0},
    };
    for (const auto& c : cases) {
        const Pedido p = read(c.args);
        // A refused line ends the test here with the parser's reason, before fields that mean
        // nothing are compared.
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        // The label is the row's first argument only, and several rows share "--host".
        EXPECT_EQ(p.rede.papel, c.role) << c.args[0];
        EXPECT_EQ(p.rede.endereco, c.address) << c.args[0];
        EXPECT_EQ(p.rede.codigo, c.code) << c.args[0];
        EXPECT_EQ(p.rede.porta, c.port) << c.args[0];
    }
}

TEST(NetOptions, MisusesAreRefusedWithTheirReason)
{
    const struct {
        std::vector<const char*> args;
        // Looked for anywhere in the message, so a row may give just the end of it, such as "not
        // '00421x'".
        const char* reason;
    } cases[] = {
        {{"--join", "h"}, "option '--join' needs '--code'"},
        {{"--join"}, "option '--join' needs a value"},
        {{"--host", "--code", "004217"}, "option '--code' goes with '--join' only"},
        {{"--code", "004217"}, "options '--code' and '--port' go with '--host' or '--join' only"},
        {{"--port", "3000"}, "options '--code' and '--port' go with '--host' or '--join' only"},
        {{"--join", "h", "--code", "4217"}, "option '--code' takes the 6 digits the host prints, not '4217'"},
        {{"--join", "h", "--code", "00421x"}, "not '00421x'"},
        {{"--join", "h", "--code", "0042170"}, "not '0042170'"},
        {{"--host", "--port", "0"}, "option '--port' takes a port from 1 to 65535, not '0'"},
        {{"--host", "--port", "65536"}, "not '65536'"},
        {{"--host", "--port", "-1"}, "not '-1'"},
        {{"--host", "--port", "99999999999"}, "not '99999999999'"},
        {{"--host", "--join", "h", "--code", "004217"}, "options '--host' and '--join' do not go together"},
        {{"--join", "h", "--code", "004217", "--host"}, "options '--host' and '--join' do not go together"},
        {{"--host", "--replay", "x.rec"}, "network play goes with none of"},
        {{"--join", "h", "--code", "004217", "--verify", "x.rec"}, "network play goes with none of"},
        {{"--host", "--print-config"}, "network play goes with none of"},
    };
    for (const auto& c : cases) {
        const Pedido p = read(c.args);
        // Labelled with the expected reason, because a line that was wrongly accepted may have no
        // error text to show.
        EXPECT_EQ(p.acao, Pedido::ERRO) << c.reason;
        EXPECT_NE(p.erro.find(c.reason), std::string::npos) << p.erro;
    }
}

} // namespace
