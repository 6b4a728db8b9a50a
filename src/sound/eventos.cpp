#include "sound/eventos.h"

Instante instante_de(const Estado& e)
{
    Instante i;
    i.laco = e.laco;
    i.opcao = e.opcao_anotada;
    for (int b = 0; b < 2; ++b) {
        const Barco& barco = e.barcos[b];
        i.contato = i.contato || barco.colisaocima || barco.colisaobaixo ||
                    barco.colisaodireita || barco.colisaoesquerda;
        i.direcao[b] = barco.direcao;
    }
    // A race is on the play screen with --regatta, once its course is drawn.
    const Regata& r = e.regata;
    i.regata = e.regras.regata && e.laco == Laco::JOGO && r.curso != 0;
    if (i.regata) {
        // The step the race shows: 3, 2, 1, each for a third of the count-down.
        i.contagem = r.contagem > 0 ? (r.contagem - 1) / (passadas_de_contagem / 3) + 1 : 0;
        i.portas[0] = r.portas_tomadas[0];
        i.portas[1] = r.portas_tomadas[1];
        i.terminada = r.terminada;
    }
    return i;
}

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
    if (!agora.regata)
        return e;
    // A race just begun counts from nothing: its gates from none.
    const bool seguida = antes.regata;
    if (agora.contagem > 0 && (!seguida || agora.contagem != antes.contagem))
        e |= bit(Efeito::CONTAGEM);
    if (seguida && antes.contagem > 0 && agora.contagem == 0)
        e |= bit(Efeito::LARGADA);
    for (int i = 0; i < 2; ++i)
        if (agora.portas[i] > (seguida ? antes.portas[i] : 0))
            e |= bit(i == 0 ? Efeito::PORTAO1 : Efeito::PORTAO2);
    if (agora.terminada && !(seguida && antes.terminada))
        e |= bit(Efeito::CHEGADA);
    return e;
}
