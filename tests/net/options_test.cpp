// The command line of network play: what each form asks for, and every
// misuse refused with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loop/status.h"
#include "net/partida_em_rede.h"
#include "settings/linha_de_comando.h"

namespace {

// Takes the list by value, so the program name can go in front without touching the caller's table
// row.
Pedido read(std::vector<const char*> args)
{
    // A command line starts with the program's name, so {"--host"} reaches the parser as two
    // arguments. Without this the first option would sit in the name's place.
    args.insert(args.begin(), "barcos");
    return ler_linha_de_comando(static_cast<int>(args.size()), args.data());
}

TEST(NetOptions, WhatEachFormAsksFor)
{
    // Bare "--host" may be followed by another option: in "--host --fps 60" the address stays
    // empty and "--fps" is not taken for one.
    const struct {
        std::vector<const char*> args;
        Pedido::Rede::Papel role;
        // The text just as typed, port included, or "" when none was given. With a lobby the same
        // field holds the player's name, as "ana" below.
        const char* address;
        const char* code;
        int port;
    } cases[] = {
        {{"--host"}, Pedido::Rede::ANFITRIAO, "", "", 0},
        {{"--host", "--fps", "60"}, Pedido::Rede::ANFITRIAO, "", "", 0},
        {{"--host", "192.168.1.20:3000"}, Pedido::Rede::ANFITRIAO, "192.168.1.20:3000", "", 0},
        {{"--host=:3000"}, Pedido::Rede::ANFITRIAO, ":3000", "", 0},
        {{"--host", "--port", "3000"}, Pedido::Rede::ANFITRIAO, "", "", 3000},
        {{"--join", "example.org", "--code", "7K2M-QX9D"}, Pedido::Rede::CONVIDADO, "example.org", "7K2M-QX9D", 0},
        {{"--code=7K2M-QX9D", "--join=10.0.0.3:3000"}, Pedido::Rede::CONVIDADO, "10.0.0.3:3000", "7K2M-QX9D", 0},
        {{"--join", "h", "--code", "00000000", "--port", "65535"}, Pedido::Rede::CONVIDADO, "h", "00000000", 65535},
        {{"--fps", "60"}, Pedido::Rede::NENHUM, "", "", 0},
        {{"--host", "--record", "x.rec", "--force"}, Pedido::Rede::ANFITRIAO, "", "", 0},
        // Through a lobby --join names a player, and no code is given.
        {{"--join", "ana", "--lobby", "l.example"}, Pedido::Rede::CONVIDADO, "ana", "", 0},
        {{"--host", "--lobby", "l.example:5223", "--name", "bia", "--lobby-ca", "ca.pem"}, Pedido::Rede::ANFITRIAO, "",
         "", 0},
    };
    for (const auto& c : cases) {
        const Pedido p = read(c.args);
        // A row that is refused ends the test here, with the parser's own message, since the
        // fields below would mean nothing.
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        EXPECT_EQ(p.rede.papel, c.role) << c.args[0];
        EXPECT_EQ(p.rede.endereco, c.address) << c.args[0];
        EXPECT_EQ(p.rede.codigo, c.code) << c.args[0];
        EXPECT_EQ(p.rede.porta, c.port) << c.args[0];
    }
}

// Each row must give ERRO and a message that holds the row's text. Some rows clash only in
// combination: "--port" is fine with "--join", and a port inside the address is fine too, but
// "h:5000" with "--port 6000" gives two.
TEST(NetOptions, MisusesAreRefusedWithTheirReason)
{
    const struct {
        std::vector<const char*> args;
        // A piece of the message, not always the whole. Rows that begin with "barcos: " and end
        // with the hint pin the full wording; one such as "not '-1'" pins only that the bad value
        // is quoted back, and that "-1" is read as the port's value though it starts with a dash.
        const char* reason;
    } cases[] = {
        {{"--join", "h"}, "option '--join' needs '--code', the code the host prints"},
        {{"--join"}, "option '--join' needs a value"},
        {{"--host", "--code", "7K2M-QX9D"}, "option '--code' needs '--join' (try 'barcos --help')"},
        {{"--code", "1"}, "barcos: option '--code' needs '--join' (try 'barcos --help')"},
        {{"--port", "3000"}, "option '--port' needs '--host' or '--join'"},
        {{"--join", "h:5000", "--code", "1", "--port", "6000"},
         "option '--port' and the port in '--join h:5000' cannot go together"},
        {{"--host", "127.0.0.1:5000", "--port", "6000"}, "the port in '--host 127.0.0.1:5000'"},
        {{"--host", "[::1]:5000"}, "option '--host': only IPv4 addresses and host names are understood"},
        {{"--join", "::1", "--code", "1"}, "option '--join': only IPv4 addresses"},
        {{"--host", "127.0.0.1:70000"},
         "barcos: option '--host': the port must be a number from 1 to 65535, not '70000' (try 'barcos --help')"},
        {{"--join", ":5000", "--code", "1"}, "option '--join' needs the host's address"},
        {{"--host", "--port", "0"}, "option '--port' takes a port from 1 to 65535, not '0'"},
        {{"--host", "--port", "65536"}, "not '65536'"},
        {{"--host", "--port", "-1"}, "not '-1'"},
        {{"--host", "--port", "99999999999"}, "not '99999999999'"},
        {{"--host", "--join", "h", "--code", "7K2M-QX9D"}, "options '--host' and '--join' do not go together"},
        {{"--join", "h", "--code", "7K2M-QX9D", "--host"}, "options '--host' and '--join' do not go together"},
        {{"--host", "--replay", "x.rec"}, "network play goes with none of"},
        {{"--join", "h", "--code", "7K2M-QX9D", "--verify", "x.rec"}, "network play goes with none of"},
        {{"--host", "--print-config"}, "network play goes with none of"},
        // Through a lobby.
        {{"--lobby", "l.example"}, "option '--lobby' goes with '--host' or '--join NAME'"},
        {{"--host", "--lobby-ca", "ca.pem"}, "option '--lobby-ca' needs '--lobby'"},
        {{"--host", "--name", "ana"}, "option '--name' needs '--lobby'"},
        {{"--host", "--lobby", ""}, "option '--lobby' needs a value, not ''"},
        {{"--host", "--lobby", "l.example", "--name", ""}, "option '--name' needs a value"},
        {{"--host", "--lobby", "l.example:99999"}, "option '--lobby' takes the lobby's HOST[:PORT]"},
        {{"--host", "--lobby", ":5222"}, "option '--lobby' takes the lobby's HOST[:PORT]"},
        {{"--join", "ana", "--lobby", "l.example", "--code", "7K2M-QX9D"},
         "option '--code' does not go with '--lobby'"},
        {{"--join", "ana", "--lobby", "l.example", "--port", "3000"}, "option '--port' does not go with '--join NAME'"},
        {{"--host", "--lobby", "l.example", "--name", "a name far longer than sixty-four bytes, which no one needs at all"},
         "option '--name' takes a name of at most 16 letters"},
    };
    for (const auto& c : cases) {
        const Pedido p = read(c.args);
        EXPECT_EQ(p.acao, Pedido::ERRO) << c.reason;
        // find gives npos when the piece is nowhere in the message, and the failure then prints
        // the message that did come.
        EXPECT_NE(p.erro.find(c.reason), std::string::npos) << p.erro;
    }
}

// The code's form is the network's: a code that is not one is refused with
// status 2 before anything opens.
TEST(NetOptions, ACodeOfTheWrongFormIsAUsageError)
{
    // In turn: six digits, seven characters besides the dash, nine of them, the right length but
    // with a U, and four followed by a control character.
    for (const char* code : {"004217", "7K2M-QX9", "7K2M-QX9DD", "7K2M-QX9U", "7K2M\x1b"}) {
        const Pedido p = read({"--join", "127.0.0.1:9", "--code", code});
        // Reading the command line does not judge the code's form, so these lines still come back
        // as JOGAR. The refusal belongs to the next call, which would be tested on nothing if the
        // parser had already said ERRO.
        ASSERT_EQ(p.acao, Pedido::JOGAR) << p.erro;
        EXPECT_EQ(jogar_pela_rede(p, p.opcoes), status_uso) << code;
    }
}

} // namespace
