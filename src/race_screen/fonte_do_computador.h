#ifndef FONTE_DO_COMPUTADOR_H
#define FONTE_DO_COMPUTADOR_H

#include "input/fonte.h"
#include "race_rules/computador.h"
#include "state/estado.h"

// The computer at a player's keys: in each pass of the play loop it reads
// the state just shown and holds that player's four directions; every other
// answer, and the other player's, comes from the source below. A recorder
// over it records the computer's directions as it records a person's.
class FonteDoComputador : public Fonte {
public:
    // niveis[i]: player i + 1's level, 0 for a person.
    FonteDoComputador(Fonte& por_baixo, const int niveis[2]);
    void passada(Laco laco) override;
    void trecho(Laco laco) override;
    bool acao(Acao a) override;
    int ponteiro_x() override;
    int ponteiro_y() override;
    bool botao() override;
    bool saida() override;

private:
    Fonte& baixo;
    int nivel[2];
    Leme leme[2];
};

// Nobody at the keys: every answer no, the pointer at 0, 0; what a
// computer steering both boats stands on.
class Ninguem : public Fonte {
public:
    void passada(Laco) override {}
    bool acao(Acao) override { return false; }
    int ponteiro_x() override { return 0; }
    int ponteiro_y() override { return 0; }
    bool botao() override { return false; }
    bool saida() override { return false; }
};

// The view player `jogador` (1 or 2) has of a game's boats, sea and race
// (nullptr: free sailing), under the turns' rule.
Vista vista_de(int jogador, const Barco barcos[2], const Mar& mar, const Regata* regata,
               bool centrado);
// The same of the running game's state.
Vista vista_do_jogador(int jogador);
// Player j's part of the command from the computer's directions.
Parte parte_de(const Leme& l);

#endif
