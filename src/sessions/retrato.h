#ifndef RETRATO_H
#define RETRATO_H

#include "input/fonte.h"
#include "state/estado.h"

// The state of the running program's objects (state/observados.h) as the
// summaries see it, with `laco` as the loop of the last stretch: the boats,
// the sea and the menu's told option. Objects not named count as zeros.
Estado retratar(Laco laco);

#endif
