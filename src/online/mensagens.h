#ifndef MENSAGENS_H
#define MENSAGENS_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The game's own words in the lobby, carried in XMPP stanzas as elements of
// one namespace: what a player's presence says of the game it has open, a
// request to join that game, and the host's answer to the one it accepts.
// A lobby is open to anyone: each is read here from the element's name and
// attributes as they came, and refused, with the reason, when it is not one
// of ours. Nothing here speaks XMPP.

inline constexpr const char* ns_do_salao = "urn:barcos:salao:1";

struct Atributo {
    std::string nome, valor;
};
using Atributos = std::vector<Atributo>;

// A game open in the lobby, as its host's presence tells it.
struct Anuncio {
    std::string versao; // the host's game, "1.1.0"
    bool regata = false; // a race, or free sailing
    int curso = 0;       // the race's course; 0 for free sailing
    bool operator==(const Anuncio&) const = default;
};

// Where a joining player may find the host: an IPv4 address and a UDP port.
struct Candidato {
    std::string endereco; // dotted, "192.168.1.20"
    std::uint16_t porta = 0;
    bool operator==(const Candidato&) const = default;
};
inline constexpr std::size_t maximo_de_candidatos = 8;
// "192.168.1.20:4000": four numbers of 0 to 255, a port of 1 to 65535.
bool ler_candidato(const std::string& texto, Candidato& c);

// The host's answer to the player it accepts: the session code, sent to that
// player alone, and the places to try.
struct Aceite {
    std::string codigo; // "7K2M-QX9D"
    std::vector<Candidato> candidatos;
    bool operator==(const Aceite&) const = default;
};

struct LeituraDoSalao {
    bool certa = false;
    std::string porque; // what was wrong, when it was
};

// The element `nome` of the namespace, with its attributes. An element we do
// not know, an attribute missing, repeated or unknown, a value out of its
// form or range, a value longer than 200 bytes: refused.
LeituraDoSalao ler_anuncio(std::string_view nome, const Atributos& a, Anuncio& saida);
LeituraDoSalao ler_pedido(std::string_view nome, const Atributos& a);
LeituraDoSalao ler_aceite(std::string_view nome, const Atributos& a, Aceite& saida);

// A server the lobby names for finding addresses and relaying (XEP-0215,
// the element `service` of "urn:xmpp:extdisco:2"): STUN, or TURN with a
// user name and password that expire.
struct Servico {
    bool turn = false;        // TURN; else STUN
    bool tcp = false;         // its transport; else UDP
    std::string host;         // a name or an IPv4 address
    std::uint16_t porta = 0;
    std::string usuario, senha; // TURN's
    bool operator==(const Servico&) const = default;
};
inline constexpr const char* ns_dos_servicos = "urn:xmpp:extdisco:2";
inline constexpr std::size_t maximo_de_servicos = 4;
LeituraDoSalao ler_servico(std::string_view nome, const Atributos& a, Servico& saida);

// The same as elements, to send: `<jogo xmlns=... .../>` and so on.
std::string escrever_anuncio(const Anuncio& a);
std::string escrever_pedido();
std::string escrever_aceite(const Aceite& a);

// A name or a chat line as the screen shows it with the glyph sheet:
// capitals, digits and the sheet's marks kept, small letters made capitals
// (accented ones too, where the sheet has them), every other character and
// every byte that is not UTF-8 shown as '?', at most `maximo` characters.
std::string para_mostrar(std::string_view utf8, std::size_t maximo);
inline constexpr std::size_t maximo_do_nome = 16;
inline constexpr std::size_t maximo_da_linha = 64;

// The player's name in the lobby: the option's if given, else the login
// name, else PLAYER and four digits of `sorteio`; at most 16 characters.
std::string nome_do_jogador(std::string_view opcao, const char* login, unsigned sorteio);
// The first `caracteres` characters of `utf8`, cut where a character begins.
std::string cortar(std::string_view utf8, std::size_t caracteres);

#endif
