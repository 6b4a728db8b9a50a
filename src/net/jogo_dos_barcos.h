#ifndef JOGO_DOS_BARCOS_H
#define JOGO_DOS_BARCOS_H

#include <cstdint>

#include "loop/passos.h"
#include "net/bits_de_comando.h"
#include "net/estado_em_rede.h"

class Jogo;
class Jogador;
class Jogador2;

// The play loop as jogar_em_rede steps and shows it, over the game's own
// objects: a pass's rules are the loop's (the two contact tests, the sea,
// the boats, in that order), read from both players' bits; Escape from
// either ends it at the top of its pass, as in the loop. Showing a state
// draws it as the loop does and waits for the pace.
class JogoDosBarcos {
public:
    using Estado = EstadoEmRede;
    JogoDosBarcos(Jogo& jogo, Jogador& j1, Jogador2& j2);

    Estado inicio() const { return inicio_; }
    void passo(Estado& e, const Entradas& x);
    std::uint64_t resumo(const Estado& e) const { return resumo_em_rede(e); }
    bool acabou(const Estado& e) const { return e.acabou; }
    std::uint8_t ler();
    void mostrar(const Estado& e, int adiante);
    void esperar();
    void confirmada(std::uint32_t, const Entradas&) {}
    // The state last shown: at the end, the last pass's.
    const Estado& mostrado() const { return mostrado_; }

private:
    Jogo& jogo_;
    Jogador& j1_;
    Jogador2& j2_;
    Estado inicio_;
    Estado mostrado_;
    FonteDeBits fonte_;
    Passos passos_{Laco::JOGO};
};

#endif
