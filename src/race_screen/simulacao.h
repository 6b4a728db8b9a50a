#ifndef SIMULACAO_H
#define SIMULACAO_H

#include "race_rules/regata.h"
#include "state/estado.h"

// Races between two computer players on the game's step, with no window
// and no call of the library: each pass the computer fills both players'
// parts of the command from the state, and the step runs the pass.
class Simulacao {
public:
    Simulacao(const int niveis[2], const Regras& regras);
    // One whole race on the course, from its start to its last gate.
    const Regata& correr(int curso);
    // Player j + 1's level for the races after.
    void definir_nivel(int j, int n) { nivel[j] = n; }
    int nivel_de(int j) const { return nivel[j]; }

private:
    int nivel[2];
    Estado e;
};

// --simulate: the races of the options' two computer players on courses
// primeiro to primeiro + corridas - 1, each result line on stdout, then
// the totals' line. Returns the exit status.
int simular_regatas(int primeiro, int corridas);

#endif
