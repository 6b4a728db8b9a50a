#ifndef SINCRONIA_H
#define SINCRONIA_H

#include <string>

#include "input/comando.h"
#include "state/estado.h"

// How a state is saved and restored: a plain copy, unless a test plants
// another.
struct Salvamento {
    void (*salvar)(const Estado& de, Estado& para);
    void (*restaurar)(Estado& para, const Estado& de);
};
extern const Salvamento salvamento_por_copia;

// One pass stepped twice: on from `e`, then again from the copy saved before
// it restored over the state the first step left. `e` is left as the first
// step left it. Returns the first field in which the two differ, or empty.
std::string passo_duplo(Estado& e, const Comando& c,
                        const Salvamento& s = salvamento_por_copia);

#endif
