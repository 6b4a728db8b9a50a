#ifndef JOGO_DOS_BARCOS_H
#define JOGO_DOS_BARCOS_H

#include <cstdint>
#include <memory>

#include "loop/passadas.h"
#include "net/retrocesso.h"
#include "race_screen/tela_da_regata.h"
#include "state/estado.h"

class GravacaoEmRede;
class Jogo;
class Jogador;
class Jogador2;

// The play loop as jogar_em_rede steps and shows it: the game's own step
// over its state as a plain value, from the play loop's start, with the
// command both players' bits make; it has ended once the loop is left
// (Escape from either, at the top of its pass). Showing a state puts the
// boats and the sea into the game's objects, draws them as the loop does
// and waits for the pace. In a race the buoys, the heads-up and the result
// screen are drawn from the state too, and each race both machines agree
// has finished prints its line.
class JogoDosBarcos {
public:
    using Estado = ::Estado;
    // `gravacao`, when given, gets every pass both machines agreed on.
    // `eu` is this machine's player: 0 on the host, 1 on the joining one.
    JogoDosBarcos(Jogo& jogo, Jogador& j1, Jogador2& j2, const Regras& regras,
                  GravacaoEmRede* gravacao = nullptr, int eu = 0);
    ~JogoDosBarcos();

    Estado inicio() const { return inicio_; }
    void passo(Estado& e, const Entradas& x) const;
    std::uint64_t resumo(const Estado& e) const;
    bool acabou(const Estado& e) const { return e.tela != Tela::JOGO || e.esperando_esc; }
    std::uint8_t ler();
    void mostrar(const Estado& e, int adiante);
    void esperar();
    void confirmada(std::uint32_t, const Entradas& x);
    // The state last shown: at the end, the last pass's.
    const Estado& mostrado() const { return mostrado_; }

private:
    Jogo& jogo_;
    Jogador& j1_;
    Jogador2& j2_;
    GravacaoEmRede* gravacao_;
    Estado inicio_;
    Estado mostrado_;
    Estado confirmado_; // after the last pass both machines agree on
    MemoriaDasRegatas regatas_; // the net game's records, a run of its own
    Anotada anotada_;   // the last finished race's best on its course, and totals
    std::unique_ptr<PinturaDaRegata> pintura_;
    Passadas passadas_{Laco::JOGO};
};

#endif
