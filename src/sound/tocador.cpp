/*
 * Compares each pass shown with the one before and plays the effects that follow from the change.
 */
#include "sound/tocador.h"

#include "sessions/retrato.h"
#include "settings/opcoes.h"

Efeitos Tocador::ouvir(long passo, const Instante& agora)
{
    if (visto && passo <= ultimo)
        return 0;
    const Efeitos e = visto ? eventos(antes, agora) : 0;
    visto = true;
    ultimo = passo;
    antes = agora;
    for (int i = 0; i < total_de_efeitos; ++i)
        if (e & bit(static_cast<Efeito>(i)))
            tocar(static_cast<Efeito>(i));
    return e;
}

namespace {

Tocador tocador;
long passadas = 0;

} // namespace

void soar(Laco laco)
{
    // The count grows only with the sound on, and ouvir gets a higher number each time.
    if (opcoes().som)
        tocador.ouvir(++passadas, instante_de(retratar(laco)));
}
