#ifndef DIFERENCA_H
#define DIFERENCA_H

#include <string>

#include "state/estado.h"

// The first field in which two states differ, named with both values
// ("player 2's x: 251 against 250"); empty when they are the same.
std::string primeira_diferenca(const Estado& a, const Estado& b);

#endif
