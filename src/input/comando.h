#ifndef COMANDO_H
#define COMANDO_H

#include "input/acoes.h"

// A player's part of a command: its four directions, as Direcoes orders them.
struct Parte {
    bool direcao[direcoes_por_jogador] = {};
    bool operator==(const Parte&) const = default;
};

// Every answer a pass uses, filled once per pass by a source (or once per
// stretch between two waits, where a loop waits in the middle of a pass).
// A plain value: copied, compared and sent as it is.
struct Comando {
    bool esc = false;
    bool enter = false;
    bool menu_cima = false;
    bool menu_baixo = false;
    Parte jogador[2];
    short ponteiro_x = 0; // where the pointer is on the 800 x 600 picture
    short ponteiro_y = 0;
    bool botao = false;   // the left button
    bool saida = false;   // the request to leave (close button, signal)
    bool pausa = false;
    bool operator==(const Comando&) const = default;

    bool acao(Acao a) const;
    void definir(Acao a, bool valor);
};

inline bool Comando::acao(Acao a) const
{
    switch (a) {
    case Acao::ESC: return esc;
    case Acao::ENTER: return enter;
    case Acao::MENU_CIMA: return menu_cima;
    case Acao::MENU_BAIXO: return menu_baixo;
    case Acao::PAUSA: return pausa;
    default: break;
    }
    const int i = static_cast<int>(a) - static_cast<int>(Acao::J1_CIMA);
    return jogador[i / direcoes_por_jogador].direcao[i % direcoes_por_jogador];
}

inline void Comando::definir(Acao a, bool valor)
{
    switch (a) {
    case Acao::ESC: esc = valor; return;
    case Acao::ENTER: enter = valor; return;
    case Acao::MENU_CIMA: menu_cima = valor; return;
    case Acao::MENU_BAIXO: menu_baixo = valor; return;
    case Acao::PAUSA: pausa = valor; return;
    default: break;
    }
    const int i = static_cast<int>(a) - static_cast<int>(Acao::J1_CIMA);
    jogador[i / direcoes_por_jogador].direcao[i % direcoes_por_jogador] = valor;
}

#endif
