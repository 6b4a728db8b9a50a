/*
 * Checks at compile time that the default key numbers match Allegro's codes, and unmarks adapting
 * computers in a copy.
 */
#include "settings/opcoes.h"

#include <allegro.h>

namespace {

static_assert(KEY_UP == 84 && KEY_DOWN == 85 && KEY_RIGHT == 83 && KEY_LEFT == 82);
static_assert(KEY_W == 23 && KEY_S == 19 && KEY_D == 4 && KEY_A == 1);

} // namespace

Opcoes com_niveis_ditos(Opcoes o)
{
    o.computador_auto[0] = o.computador_auto[1] = false;
    return o;
}
