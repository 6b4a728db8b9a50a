// The game's lobby client against the lobby on loopback: players meet in
// the room, one's open game shows in the others' lists, a request to join
// reaches the host and its answer reaches the one who asked and nobody
// else; words that are not ours are refused; a chat line is shown escaped
// and cut; a lobby whose certificate is not trusted lets no one in, saying
// why.
#include <gtest/gtest.h>

#include <strophe.h>

#include <functional>
#include <thread>

#include "online/lobby.h"
#include "online/salao.h"

namespace {

using namespace std::chrono_literals;

// The lobby's name and the address dialled are given apart, since it runs on loopback under kHost.
// With confia false the lobby's CA file is left out, so its certificate has nothing to be checked
// against.
Salao::Destino destino(const lobby::Lobby& l, const std::string& nome, bool confia = true)
{
    return {lobby::kHost, "127.0.0.1", l.port(), confia ? l.ca() : "", nome};
}

// Waits (at most 10 s) until `yes`.
bool until(const std::function<bool()>& yes) { return xharness::polling(10s, yes); }

// Gives a copy, so the answer stays valid after the Vista it came from is gone. An empty result
// means the player is not in the list, while a player with an empty jogo is there without an open
// game.
std::optional<Salao::Jogador> player(const Salao::Vista& v, const std::string& nome)
{
    for (const Salao::Jogador& j : v.jogadores)
        if (j.nome == nome)
            return j;
    return std::nullopt;
}

class Salon : public testing::Test {
protected:
    void SetUp() override
    {
        // This comes before the server is built. A skip or a failed assertion in SetUp keeps the
        // test body from running, so the tests can use *server without checking it.
        if (const std::string missing = lobby::missing(); !missing.empty())
            GTEST_SKIP() << missing;
        server.emplace();
        ASSERT_TRUE(server->ready()) << server->log();
    }
    // Belongs to the fixture, so it outlives the Salao clients, which are locals of the test
    // bodies.
    std::optional<lobby::Lobby> server;
};

TEST_F(Salon, AGameIsListedAskedForAndAnsweredToTheOneWhoAskedAlone)
{
    Salao ana(destino(*server, "ana")), bia(destino(*server, "bia")), caio(destino(*server, "caio"));
    // Waits for any end to ENTRANDO, not for NA_SALA, so a refused client shows its reason in the
    // next loop instead of running out the 10 s here.
    for (Salao* s : {&ana, &bia, &caio})
        ASSERT_TRUE(until([&] { return s->vista().situacao != Salao::Situacao::ENTRANDO; }));
    for (Salao* s : {&ana, &bia, &caio})
        ASSERT_EQ(s->vista().situacao, Salao::Situacao::NA_SALA) << s->vista().porque << "\n" << server->log();

    ana.anunciar(Anuncio{"1.1.0", true, 7});
    ASSERT_TRUE(until([&] {
        const auto a = player(bia.vista(), "ana");
        return a && a->jogo;
    })) << "bia never saw ana's game";
    EXPECT_EQ(*player(bia.vista(), "ana")->jogo, (Anuncio{"1.1.0", true, 7}));
    EXPECT_TRUE(player(caio.vista(), "bia") && !player(caio.vista(), "bia")->jogo);

    bia.pedir("ana");
    ASSERT_TRUE(until([&] { return !ana.vista().pedidos.empty(); }));
    EXPECT_EQ(ana.vista().pedidos, std::vector<std::string>{"bia"});
    const Aceite resposta{"7K2M-QX9D", {{"127.0.0.1", 4000}}};
    ana.aceitar("bia", resposta);
    ASSERT_TRUE(until([&] { return bia.vista().aceite.has_value(); }));
    EXPECT_EQ(*bia.vista().aceite, resposta);
    // caio asked nobody: an answer sent to it anyway is not taken.
    ana.aceitar("caio", resposta);
    // There is nothing to poll for when something must not happen, so the answer gets a fixed time
    // to arrive. The count of refusals below then tells an answer that came and was turned down
    // from one that got lost.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(caio.vista().aceite);
    EXPECT_TRUE(until([&] { return caio.vista().recusadas >= 1; }));

    // A game that closes leaves the lists.
    ana.anunciar(std::nullopt);
    // ana must still be listed, so closing a game is not the same as leaving the room.
    EXPECT_TRUE(until([&] { return player(bia.vista(), "ana") && !player(bia.vista(), "ana")->jogo; }));
}

TEST_F(Salon, ThePlayerLearnsTheLobbysStunServerAndRelay)
{
    Salao ana(destino(*server, "ana"));
    ASSERT_TRUE(until([&] { return ana.vista().servicos.size() >= 2; })) << ana.vista().servicos.size();
    bool stun = false, turn = false;
    for (const Servico& s : ana.vista().servicos) {
        EXPECT_EQ(s.porta, server->turn_port());
        // Gathered over the whole list, so the order of the servers does not matter; a relay
        // counts only with a user name and a password.
        stun |= !s.turn;
        turn |= s.turn && !s.usuario.empty() && !s.senha.empty();
    }
    EXPECT_TRUE(stun && turn);
}

TEST_F(Salon, AChatLineIsShownEscapedAndCut)
{
    Salao ana(destino(*server, "ana")), bia(destino(*server, "bia"));
    ASSERT_TRUE(until([&] {
        return ana.vista().situacao == Salao::Situacao::NA_SALA && bia.vista().situacao == Salao::Situacao::NA_SALA;
    }));
    ana.dizer("<b>race?</b> & \u00e7a va \U0001F600 " + std::string(80, 'z'));
    ASSERT_TRUE(until([&] { return !bia.vista().conversa.empty(); }));
    const std::string linha = bia.vista().conversa.back();
    // rfind at position 0 is a test for a prefix. The brackets and the ampersand must come back as
    // typed, and the emoji as one question mark.
    EXPECT_EQ(linha.rfind("ANA: <B>RACE?</B> & \u00c7A VA ? ZZZ", 0), 0u) << linha;
    EXPECT_EQ(linha.find('z'), std::string::npos);
}

TEST_F(Salon, WordsThatAreNotOursAreRefusedAndTheRestStillWorks)
{
    Salao bia(destino(*server, "bia"));
    ASSERT_TRUE(until([&] { return bia.vista().situacao == Salao::Situacao::NA_SALA; }));
    // A stranger with a raw client: a game with a course of letters, then
    // an answer nobody asked for.
    xmpp_ctx_t* ctx = xmpp_ctx_new(nullptr, nullptr);
    xmpp_conn_t* conn = xmpp_conn_new(ctx);
    xmpp_conn_set_jid(conn, lobby::kHost);
    xmpp_conn_set_cafile(conn, server->ca().c_str());
    bool connected = false;
    // The callback runs inside xmpp_run_once on this thread, so a plain bool is enough and nothing
    // connects until the loop below turns. With 500 turns of up to 20 ms it gives up after about
    // 10 s.
    xmpp_connect_client(
        conn, "127.0.0.1", server->port(),
        [](xmpp_conn_t*, xmpp_conn_event_t s, int, xmpp_stream_error_t*, void* p) {
            *static_cast<bool*>(p) = s == XMPP_CONN_CONNECT;
        },
        &connected);
    for (int i = 0; i < 500 && !connected; ++i)
        xmpp_run_once(ctx, 20);
    ASSERT_TRUE(connected);
    const std::string room = std::string("barcos@conference.") + lobby::kHost;
    // One stanza both enters the room as eve and carries the game, so refusing the game must not
    // cost eve its place in the list.
    xmpp_send_raw_string(conn, "<presence to='%s/eve'><x xmlns='http://jabber.org/protocol/muc'/>"
                               "<jogo xmlns='urn:barcos:salao:1' versao='1.1.0' regata='1' curso='seven'/></presence>",
                         room.c_str());
    xmpp_send_raw_string(conn, "<message to='%s/bia' type='chat'><aceite xmlns='urn:barcos:salao:1' "
                               "codigo='7K2M-QX9D' candidatos='6.6.6.6:666'/></message>",
                         room.c_str());
    // The calls above only queue the stanzas; they go out as this loop turns.
    for (int i = 0; i < 50; ++i)
        xmpp_run_once(ctx, 20);
    EXPECT_TRUE(until([&] { return bia.vista().recusadas >= 2; })) << bia.vista().recusadas;
    const auto eve = player(bia.vista(), "eve");
    ASSERT_TRUE(eve) << "eve is in the room";
    EXPECT_FALSE(eve->jogo) << "a game with a course of letters is no game";
    EXPECT_FALSE(bia.vista().aceite);
    xmpp_disconnect(conn);
    for (int i = 0; i < 25; ++i)
        xmpp_run_once(ctx, 20);
    xmpp_conn_release(conn);
    xmpp_ctx_free(ctx);
}

TEST_F(Salon, ALobbyWhoseCertificateIsNotTrustedLetsNoOneInAndSaysWhy)
{
    Salao ana(destino(*server, "ana", false));
    ASSERT_TRUE(until([&] { return ana.vista().situacao == Salao::Situacao::FORA; }));
    EXPECT_NE(ana.vista().porque.find("certificate is not trusted"), std::string::npos) << ana.vista().porque;
}

TEST_F(Salon, TwoPlayersOfOneNameBothGetIn)
{
    Salao a(destino(*server, "ana")), b(destino(*server, "ana"));
    ASSERT_TRUE(until([&] {
        return a.vista().situacao == Salao::Situacao::NA_SALA && b.vista().situacao == Salao::Situacao::NA_SALA;
    })) << a.vista().porque << " / " << b.vista().porque;
    // Either client may be the first in, so only a difference is asked for, not which of the two
    // was renamed.
    EXPECT_NE(a.vista().nome, b.vista().nome);
}

} // namespace
