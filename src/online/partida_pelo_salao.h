#ifndef PARTIDA_PELO_SALAO_H
#define PARTIDA_PELO_SALAO_H

#include "settings/linha_de_comando.h"
#include "settings/opcoes.h"

// A whole run of --host or --join through a lobby (--lobby HOST[:PORT]):
// in the lobby's room under the player's name, the host lists its game and
// answers the first player who asks, to that player alone, with the code
// and its places; the joining player asks the named player's game and
// takes its answer. Then the net game runs as by address and code; the
// lobby has no part in it, and its going away ends nothing. Returns the
// exit status (statuses 20 to 22 as a net game's, 23 when the lobby or the
// named game cannot be reached).
int jogar_pelo_salao(const Pedido& pedido, const Opcoes& opcoes);

#endif
