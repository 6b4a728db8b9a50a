#include "state/observados.h"

namespace {

Observados atuais;

} // namespace

void observar_estado(Jogo* j, Personagem* j1, Personagem* j2)
{
    // New objects: their menu has told nothing yet.
    atuais = {j, {j1, j2}, 0};
}

void anotar_opcao(int o) { atuais.opcao = o; }

const Observados& observados() { return atuais; }
