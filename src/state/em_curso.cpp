/*
 * Shares one Estado by reference, default-built until something assigns it.
 */
#include "state/em_curso.h"

namespace {

Estado em_curso;

} // namespace

Estado& estado_em_curso() { return em_curso; }
