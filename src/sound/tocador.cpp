#include "sound/tocador.h"

#include "Personagem.h"
#include "sessions/estado.h"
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
long passos = 0;

Instante instante(Laco laco)
{
    Instante i;
    i.laco = laco;
    i.opcao = opcao_anotada();
    for (int b = 0; b < 2; ++b)
        if (Personagem* p = barco_observado(b)) {
            i.contato = i.contato || p->getcolisaocima() || p->getcolisaobaixo() ||
                        p->getcolisaodireita() || p->getcolisaoesquerda();
            i.direcao[b] = p->getdirecao();
        }
    return i;
}

} // namespace

void soar(Laco laco)
{
    if (opcoes().som)
        tocador.ouvir(++passos, instante(laco));
}
