// The lobby's words: what a presence says of a game, a join request, the
// host's answer, read back from what is written, and a table of what a
// stranger in the lobby might send instead, each refused with a reason;
// names and chat lines as the glyph sheet shows them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "online/mensagens.h"

namespace {

// An element as written, split back into its name and attributes (the
// written form only: single quotes, no escapes).
void separar(const std::string& xml, std::string& nome, Atributos& a)
{
    std::smatch m;
    // As separar returns void, a failed assertion leaves only this helper; the calling test goes
    // on with the nome and a it already had.
    ASSERT_TRUE(std::regex_search(xml, m, std::regex(R"(^<(\w+))")));
    nome = m[1];
    // One test passes the same a for two elements in a row, so without this the attributes of the
    // aceite would still be there when the pedido is read.
    a.clear();
    // The iterator keeps a pointer to the regex, so it needs a named object that outlives the
    // loop. From versao='1.1.0' the two groups take versao and 1.1.0; an empty value still gives a
    // pair.
    const std::regex atributo(R"((\w+)='([^']*)')");
    for (auto i = std::sregex_iterator(xml.begin(), xml.end(), atributo); i != std::sregex_iterator(); ++i)
        a.push_back({(*i)[1], (*i)[2]});
}

// Each element goes through its writer, separar and its reader; an attribute renamed on one side
// only fails here.
TEST(LobbyWords, WhatIsWrittenReadsBack)
{
    // The rows reach both ends of the course: 0 goes with no race, and 999999 is the greatest
    // accepted, since the next test has 1000000 refused. The versions have two or three parts, one
    // of them with two-digit parts.
    for (const Anuncio& a : {Anuncio{"1.1.0", true, 7}, Anuncio{"1.2", false, 0}, Anuncio{"10.0.12", true, 999999}}) {
        std::string nome;
        Atributos at;
        separar(escrever_anuncio(a), nome, at);
        Anuncio lido;
        const LeituraDoSalao l = ler_anuncio(nome, at, lido);
        ASSERT_TRUE(l.certa) << l.porque;
        EXPECT_EQ(lido, a);
    }
    const Aceite aceite{"7K2M-QX9D", {{"127.0.0.1", 4000}, {"192.168.10.200", 65535}}};
    std::string nome;
    Atributos at;
    separar(escrever_aceite(aceite), nome, at);
    Aceite lido;
    ASSERT_TRUE(ler_aceite(nome, at, lido).certa);
    EXPECT_EQ(lido, aceite);
    separar(escrever_pedido(), nome, at);
    EXPECT_TRUE(ler_pedido(nome, at).certa);
}

TEST(LobbyWords, AStrangersWordsAreRefusedWithTheReason)
{
    // One character over the limit of 200. It is made of digits, as a version may be, so it is the
    // length that gets it refused.
    const std::string longo(201, '1');
    const struct {
        const char* what;
        std::string nome;
        Atributos a;
        const char* reason; // words of the reason
    } games[] = {
        {"another element", "game", {{"versao", "1.1.0"}, {"regata", "0"}}, "not a 'jogo'"},
        {"no version", "jogo", {{"regata", "0"}}, "no version"},
        {"a version of letters", "jogo", {{"versao", "one"}, {"regata", "0"}}, "no version"},
        {"a version ending in a dot", "jogo", {{"versao", "1.1."}, {"regata", "0"}}, "no version"},
        {"a version with two dots together", "jogo", {{"versao", "1..1"}, {"regata", "0"}}, "no version"},
        {"race neither 0 nor 1", "jogo", {{"versao", "1.1.0"}, {"regata", "yes"}}, "neither 0 nor 1"},
        {"no race flag", "jogo", {{"versao", "1.1.0"}}, "neither 0 nor 1"},
        {"a race with no course", "jogo", {{"versao", "1.1.0"}, {"regata", "1"}}, "no course"},
        {"course 0", "jogo", {{"versao", "1.1.0"}, {"regata", "1"}, {"curso", "0"}}, "no course"},
        {"a negative course", "jogo", {{"versao", "1.1.0"}, {"regata", "1"}, {"curso", "-3"}}, "no course"},
        {"a course too far", "jogo", {{"versao", "1.1.0"}, {"regata", "1"}, {"curso", "1000000"}}, "no course"},
        {"a course with a sign", "jogo", {{"versao", "1.1.0"}, {"regata", "1"}, {"curso", "+7"}}, "no course"},
        {"a course without a race", "jogo", {{"versao", "1.1.0"}, {"regata", "0"}, {"curso", "7"}}, "without a race"},
        {"an attribute twice", "jogo", {{"versao", "1.1.0"}, {"versao", "1.1.0"}, {"regata", "0"}}, "twice"},
        {"an unknown attribute", "jogo", {{"versao", "1.1.0"}, {"regata", "0"}, {"code", "x"}}, "unknown attribute"},
        {"a value too long", "jogo", {{"versao", longo}, {"regata", "0"}}, "longer than 200"},
    };
    for (const auto& c : games) {
        // The game starts with a version and a course that no row carries, so a reader that stored
        // either before finding the fault would leave a different from antes. Starting from a
        // default Anuncio, a write of default values would go unseen.
        Anuncio a{"9", true, 5};
        const Anuncio antes = a;
        const LeituraDoSalao l = ler_anuncio(c.nome, c.a, a);
        EXPECT_FALSE(l.certa) << c.what;
        EXPECT_NE(l.porque.find(c.reason), std::string::npos) << c.what << ": " << l.porque;
        EXPECT_EQ(a, antes) << c.what << ": a refused game changes nothing";
    }
    // Places are parted by exactly one space, and a doubled or trailing one is refused, not
    // skipped. Some rows sit just past an edge: port 65536 where 65535 was read above, a part of
    // 256, and nine places where eight is the limit.
    const struct {
        const char* what;
        Atributos a;
        const char* reason;
    } answers[] = {
        {"no code", {{"candidatos", "127.0.0.1:4000"}}, "no session code"},
        {"a code of seven symbols", {{"codigo", "7K2M-QX9"}, {"candidatos", "127.0.0.1:4000"}}, "no session code"},
        {"a code with a U", {{"codigo", "7K2M-QX9U"}, {"candidatos", "127.0.0.1:4000"}}, "no session code"},
        {"no places", {{"codigo", "7K2M-QX9D"}}, "ADDRESS:PORT"},
        {"a place with no port", {{"codigo", "7K2M-QX9D"}, {"candidatos", "127.0.0.1"}}, "ADDRESS:PORT"},
        {"port 0", {{"codigo", "7K2M-QX9D"}, {"candidatos", "127.0.0.1:0"}}, "ADDRESS:PORT"},
        {"port 65536", {{"codigo", "7K2M-QX9D"}, {"candidatos", "127.0.0.1:65536"}}, "ADDRESS:PORT"},
        {"a part above 255", {{"codigo", "7K2M-QX9D"}, {"candidatos", "127.0.0.256:4000"}}, "ADDRESS:PORT"},
        {"three parts", {{"codigo", "7K2M-QX9D"}, {"candidatos", "127.0.1:4000"}}, "ADDRESS:PORT"},
        {"five parts", {{"codigo", "7K2M-QX9D"}, {"candidatos", "1.2.3.4.5:4000"}}, "ADDRESS:PORT"},
        {"a name, not an address", {{"codigo", "7K2M-QX9D"}, {"candidatos", "example.org:4000"}}, "ADDRESS:PORT"},
        {"two spaces", {{"codigo", "7K2M-QX9D"}, {"candidatos", "1.2.3.4:5  1.2.3.4:6"}}, "ADDRESS:PORT"},
        {"a trailing space", {{"codigo", "7K2M-QX9D"}, {"candidatos", "1.2.3.4:5 "}}, "ADDRESS:PORT"},
        {"nine places",
         {{"codigo", "7K2M-QX9D"},
          {"candidatos", "1.1.1.1:1 1.1.1.1:2 1.1.1.1:3 1.1.1.1:4 1.1.1.1:5 1.1.1.1:6 1.1.1.1:7 1.1.1.1:8 1.1.1.1:9"}},
         "more than 8"},
    };
    for (const auto& c : answers) {
        Aceite a;
        const LeituraDoSalao l = ler_aceite("aceite", c.a, a);
        EXPECT_FALSE(l.certa) << c.what;
        EXPECT_NE(l.porque.find(c.reason), std::string::npos) << c.what << ": " << l.porque;
    }
    // A bare pedido is refused although the one from escrever_pedido was read in the first test,
    // so the name alone does not make a request. The next line tries an attribute under another
    // element's name.
    EXPECT_FALSE(ler_pedido("pedido", {}).certa);
    EXPECT_FALSE(ler_pedido("aceite", {{"versao", "1"}}).certa);
    // The code as people mistype it is the code.
    Aceite a;
    ASSERT_TRUE(ler_aceite("aceite", {{"codigo", "7k2m qx9d"}, {"candidatos", "10.0.0.1:9"}}, a).certa);
    // The reader stores one canonical form, not the text it got: 7k2m qx9d gains capitals and a
    // dash in place of the space, so stored codes can be compared as plain strings.
    EXPECT_EQ(a.codigo, "7K2M-QX9D");
}

TEST(LobbyWords, TheLobbysServersAreReadAndAStrangersRefused)
{
    // The same s takes the relay and then the STUN server. The second comparison expects empty
    // credentials, so a user name or password left over from the relay would fail it.
    Servico s;
    // The reader takes expires and restricted, yet refuses an attribute called x below, so it goes
    // by known names: one unfamiliar attribute costs the whole server, not just that attribute.
    ASSERT_TRUE(ler_servico("service", {{"type", "turn"}, {"host", "relay.example.org"}, {"port", "3478"},
                                        {"transport", "udp"}, {"username", "1767225600"}, {"password", "kZ0+/w=="},
                                        {"expires", "2027-01-06T05:00:00Z"}, {"restricted", "1"}},
                            s)
                    .certa);
    EXPECT_EQ(s, (Servico{true, false, "relay.example.org", 3478, "1767225600", "kZ0+/w=="}));
    ASSERT_TRUE(ler_servico("service", {{"type", "stun"}, {"host", "127.0.0.1"}, {"port", "3478"}}, s).certa);
    EXPECT_EQ(s, (Servico{false, false, "127.0.0.1", 3478, "", ""}));
    const struct {
        const char* what;
        Atributos a;
        const char* reason;
    } cases[] = {
        {"another type", {{"type", "turns"}, {"host", "h"}, {"port", "1"}}, "neither STUN nor TURN"},
        {"no host", {{"type", "stun"}, {"port", "1"}}, "no host"},
        {"a host with a slash", {{"type", "stun"}, {"host", "h/x"}, {"port", "1"}}, "no host"},
        {"a host with a space", {{"type", "stun"}, {"host", "h x"}, {"port", "1"}}, "no host"},
        {"a host starting with a dash", {{"type", "stun"}, {"host", "-h"}, {"port", "1"}}, "no host"},
        {"a host too long", {{"type", "stun"}, {"host", std::string(65, 'h')}, {"port", "1"}}, "no host"},
        {"no port", {{"type", "stun"}, {"host", "h"}}, "no port"},
        {"port 0", {{"type", "stun"}, {"host", "h"}, {"port", "0"}}, "no port"},
        {"another transport", {{"type", "stun"}, {"host", "h"}, {"port", "1"}, {"transport", "sctp"}}, "neither udp"},
        {"a relay with no password", {{"type", "turn"}, {"host", "h"}, {"port", "1"}, {"username", "u"}}, "no user name"},
        {"a password with a space",
         {{"type", "turn"}, {"host", "h"}, {"port", "1"}, {"username", "u"}, {"password", "a b"}}, "no user name"},
        {"an unknown attribute", {{"type", "stun"}, {"host", "h"}, {"port", "1"}, {"x", "1"}}, "unknown attribute"},
    };
    for (const auto& c : cases) {
        Servico n;
        const LeituraDoSalao l = ler_servico("service", c.a, n);
        EXPECT_FALSE(l.certa) << c.what;
        EXPECT_NE(l.porque.find(c.reason), std::string::npos) << c.what << ": " << l.porque;
    }
    Servico n;
    EXPECT_FALSE(ler_servico("server", {{"type", "stun"}, {"host", "h"}, {"port", "1"}}, n).certa);
}

TEST(LobbyWords, NamesAndLinesAreShownInTheSheetsLettersAtTheirLength)
{
    // A well-formed character that the sheet lacks gives one ?, so the four bytes of U+1F600
    // become a single one. Malformed input gives one for each byte: C0 AF becomes two and ED A0 80
    // three.
    const struct {
        std::string in;
        // Counted in characters, not bytes: the name in the second row has 14 characters in 17
        // bytes and passes whole under 16, and four accented letters under 2 leave two.
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"ana", 16, "ANA"},
        {"Jo\u00e3o Concei\u00e7\u00e3o", 16, "JO\u00c3O CONCEI\u00c7\u00c3O"},
        {"<script>", 16, "<SCRIPT>"},
        {"tab\there", 16, "TAB?HERE"},
        {"\xff\xfe ok", 16, "?? OK"},
        {"\xc3", 16, "?"},                 // cut inside a character
        {"\xc0\xaf", 16, "??"},            // an overlong slash
        {"\xed\xa0\x80", 16, "???"},       // a surrogate
        {"\u00f1and\u00fa", 16, "?AND\u00da"}, // the sheet has no N with a tilde
        {"\U0001F600 smile", 16, "? SMILE"},
        {std::string(100, 'x'), 64, std::string(64, 'X')},
        {"\u00e9\u00e9\u00e9\u00e9", 2, "\u00c9\u00c9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(para_mostrar(c.in, c.max), c.shown) << c.in;
}

TEST(LobbyWords, APlayersNameIsTheOptionsTheLoginOrANumberedOne)
{
    EXPECT_EQ(nome_do_jogador("Ana", "root", 12), "Ana");
    EXPECT_EQ(nome_do_jogador("", "bia", 12), "bia");
    // A null login, which is what getenv gives for an unset variable, counts like an empty one.
    // The number is filled with zeros to four digits and only its last four are kept: 12 gives
    // 0012 and 98765 gives 8765.
    EXPECT_EQ(nome_do_jogador("", nullptr, 12), "PLAYER0012");
    EXPECT_EQ(nome_do_jogador("", "", 98765), "PLAYER8765");
    EXPECT_EQ(nome_do_jogador("a name much longer than sixteen", "x", 0), "a name much long");
    // Cut where a character begins.
    EXPECT_EQ(nome_do_jogador("\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7", "x", 0),
              "\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7\u00e7");
}

} // namespace
