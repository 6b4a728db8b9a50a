#ifndef PARTIDA_EM_REDE_H
#define PARTIDA_EM_REDE_H

#include "net/pelo_salao.h"
#include "settings/linha_de_comando.h"
#include "settings/opcoes.h"

// A whole run of --host or --join: the opening (the host's line on stdout
// and in its window, refusals), then the play loop over the network from
// the start state, at the host's pace (--fps, 200 if not given) and with
// its rules, and the end on both machines; with --record (pedido.gravar)
// the passes both agreed on. Through a lobby, `salao` lists the host's game
// and answers its requests, and gives the joining player its code and
// place. Returns the exit status.
int jogar_pela_rede(const Pedido& pedido, Opcoes opcoes, const PeloSalao* salao = nullptr);

#endif
