#include "sound/eventos.h"

Efeitos eventos(const Instante& antes, const Instante& agora)
{
    Efeitos e = 0;
    if (antes.laco == Laco::RAIZ && agora.laco == Laco::RAIZ && antes.opcao != 0 &&
        agora.opcao != antes.opcao)
        e |= bit(Efeito::CURSOR);
    if (antes.laco == Laco::RAIZ && agora.laco != Laco::RAIZ)
        e |= bit(Efeito::ESCOLHA);
    // The flags stay as the last game left them while the menu runs, so a
    // game resumed in contact begins none.
    if (agora.contato && !antes.contato)
        e |= bit(Efeito::BATIDA);
    for (int i = 0; i < 2; ++i)
        if (agora.direcao[i] != antes.direcao[i])
            e |= bit(Efeito::GIRO);
    return e;
}
