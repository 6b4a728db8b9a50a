#ifndef SALAO_H
#define SALAO_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/mensagens.h"

// A player in the lobby (docs/lobby.md): logged in anonymously over TLS to
// the lobby's XMPP server and in its room, on a thread of its own, so that
// no pass of the game ever waits for the network. The game tells it what to
// say and reads a copy of what it knows, between passes. It carries the
// lobby's words only, never the game's passes.
class Salao {
public:
    struct Destino {
        std::string dominio;  // the lobby's XMPP host, "lobby.example.org"
        std::string endereco; // where to reach it; the host's name when empty
        std::uint16_t porta = 5222;
        std::string ca;       // a certificate to trust besides the system's
        std::string nome;     // the player's name in the room
    };
    explicit Salao(Destino d);
    ~Salao();
    Salao(const Salao&) = delete;
    Salao& operator=(const Salao&) = delete;

    enum class Situacao { ENTRANDO, NA_SALA, FORA };
    struct Jogador {
        std::string nome;          // as it came (para_mostrar shows it)
        std::optional<Anuncio> jogo; // the game it has open
    };
    struct Vista {
        Situacao situacao = Situacao::ENTRANDO;
        std::string porque;       // out: why
        std::string nome;         // this player's name in the room
        std::vector<Jogador> jogadores; // the others
        std::vector<std::string> conversa; // the last lines, shown as the screen shows them
        std::vector<std::string> pedidos;  // who asked to join this player's game
        std::optional<Aceite> aceite;      // the answer of the host this player asked
        std::vector<Servico> servicos;     // the lobby's STUN and relay, as it named them
        int recusadas = 0;        // messages of ours that were not ours to read
    };
    Vista vista() const;

    // This player's open game in its presence; none: none.
    void anunciar(std::optional<Anuncio> a);
    void dizer(const std::string& linha);
    // Asks `nome` to join its game: only its answer is taken.
    void pedir(const std::string& nome);
    // Answers `nome`, and it alone, with the session code and the places.
    void aceitar(const std::string& nome, const Aceite& a);

    struct Dentro;

private:
    std::unique_ptr<Dentro> d_;
};

#endif
