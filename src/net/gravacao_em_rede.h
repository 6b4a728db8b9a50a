#ifndef GRAVACAO_EM_REDE_H
#define GRAVACAO_EM_REDE_H

#include <cstdint>
#include <string>

#include "net/retrocesso.h"
#include "sessions/escritor.h"
#include "settings/opcoes.h"
#include "state/estado.h"

// --record in a net game: the passes both machines agreed on, as a session
// that --verify checks as it checks any other. A net game is the play loop
// alone, so the session is the program's as if the player had chosen JOGAR
// at once: the root menu's Enter, the play loop's passes, and after its end
// the menu left, so that it ends where a session ends.
class GravacaoEmRede {
public:
    // `f` as criar_gravacao opened it; `opcoes` with the host's rules.
    GravacaoEmRede(std::FILE* f, const std::string& nome, const Opcoes& opcoes);
    // The next confirmed pass of the play loop.
    void passada(const Entradas& e);
    // After the last pass: the menu left, the end marker; false if a write
    // failed (the reason in erro()).
    bool terminar();
    const std::string& erro() const { return escritor_.erro(); }

private:
    void trecho(const Comando& c);
    Escritor escritor_;
    Estado estado_;
    std::uint64_t resumo_;
};

// The state the play loop starts from in a net game: the root menu's first
// pass with Enter, as a recorded session has it.
Estado inicio_da_rede(const Regras& regras);

#endif
