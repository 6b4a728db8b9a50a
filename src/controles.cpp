// Stand-in until the pads land: no pad is ever there.
#include "controles.h"

void iniciar_controles(int) {}
void ler_controles() {}
EstadoControle controle(int) { return {}; }
void parar_controles() {}
