/*
 * Compares each shown pass with the last one remembered and plays what changed between them.
 */
#include "sound/tocador.h"

#include "loop/contexto.h"
#include "settings/opcoes.h"

Efeitos Tocador::ouvir(const Instante& agora)
{
    const Efeitos e = visto ? eventos(antes, agora) : 0;
    visto = true;
    // Stored even when nothing sounds, or old changes would count again.
    antes = agora;
    for (int i = 0; i < total_de_efeitos; ++i)
        if (e & bit(static_cast<Efeito>(i)))
            tocar(static_cast<Efeito>(i));
    return e;
}

void soar(Tocador& tocador)
{
    if (opcoes().som)
        tocador.ouvir(instante_de(estado_em_curso()));
}
