#ifndef SIMULACAO_H
#define SIMULACAO_H

#include "Cenario.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "regatta/fonte_do_computador.h"
#include "race/regata.h"

// Races between two computer players with no window and no call of the
// library: the game's own boats and sea, each pass's directions from the
// computer, the race's rules. Answers the inputs while it lives.
class Simulacao {
public:
    explicit Simulacao(const int niveis[2]);
    ~Simulacao();
    // One whole race on the course, from its start to its last gate.
    const Regata& correr(int curso);

private:
    Ninguem ninguem;
    FonteDoComputador computador;
    Jogador j1;
    Jogador2 j2;
    Cenario mar;
    Regata r;
};

// --simulate: the races of the options' two computer players on courses
// primeiro to primeiro + corridas - 1, each result line on stdout, then
// the totals' line. Returns the exit status.
int simular_regatas(int primeiro, int corridas);

#endif
