/*
 * Forwards each question to the source in use, looked up anew at every call, so a change of source
 * takes effect at once.
 */
#include "loop/perguntas.h"

#include "loop/contexto.h"

void comecar_passada(Laco laco) { fonte_em_uso().passada(laco); }
void retomar_passada(Laco laco) { fonte_em_uso().trecho(laco); }
bool acao(Acao a) { return fonte_em_uso().acao(a); }
int ponteiro_x() { return fonte_em_uso().ponteiro_x(); }
int ponteiro_y() { return fonte_em_uso().ponteiro_y(); }
bool botao() { return fonte_em_uso().botao(); }
bool pedido_de_saida() { return fonte_em_uso().saida(); }
