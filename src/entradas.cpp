/*
 * Answers the game's input questions through one current source, atual: the live keyboard, mouse
 * and pads, unless usar_fonte sets another. comecar_passo lets that source prepare for a pass,
 * which for the live one means reading the pads when they are enabled; keys and mouse are read
 * afresh at each question.
 */
#include "entradas.h"

#include <allegro.h>

#include "controles.h"
#include "opcoes.h"
#include "saida.h"

namespace {

// The keyboard, the mouse and, when asked for, the pads.
class AoVivo : public Fonte {
public:
    void passo(Laco) override
    {
        if (opcoes().controles)
            ler_controles();
    }

    bool acao(Acao a) override
    {
        const Opcoes& o = opcoes();
        const int i = static_cast<int>(a);
        bool preso = key[tecla(o, a)] != 0;
        // A held key settles the answer, so the pads are consulted only when they are enabled and
        // the key is up.
        if (!o.controles || preso)
            return preso;
        if (i >= static_cast<int>(Acao::J1_CIMA)) {
            const int jogador = i >= static_cast<int>(Acao::J2_CIMA) ? 1 : 0;
            // Pad numbers count from 1 here and from 0 in controle(); 0 means the player has no
            // pad.
            const int n = o.controle[jogador];
            return n > 0 && direcao(controle(n - 1), (i - static_cast<int>(Acao::J1_CIMA)) % 4);
        }
        // The menus listen to every pad.
        for (int n = 0; n < max_controles; ++n) {
            const EstadoControle c = controle(n);
            if ((a == Acao::ESC && c.botao2) || (a == Acao::ENTER && c.botao1) ||
                (a == Acao::MENU_CIMA && c.cima) || (a == Acao::MENU_BAIXO && c.baixo))
                return true;
        }
        return false;
    }

    int ponteiro_x() override { return mouse_x; }
    int ponteiro_y() override { return mouse_y; }
    // Bit 0 of mouse_b is the left button.
    bool botao() override { return mouse_b & 1; }

private:
    static int tecla(const Opcoes& o, Acao a)
    {
        switch (a) {
        case Acao::ESC: return KEY_ESC;
        case Acao::ENTER: return KEY_ENTER;
        case Acao::MENU_CIMA: return KEY_UP;
        case Acao::MENU_BAIXO: return KEY_DOWN;
        default: break;
        }
        // Player actions come in fours, up, down, right, left, from J1_CIMA. J2_BAIXO lies 5 past
        // it: 5 / 4 = 1 picks the second player's keys and 5 % 4 = 1 picks down.
        const int i = static_cast<int>(a) - static_cast<int>(Acao::J1_CIMA);
        const Teclas& t = o.teclas[i / 4];
        const int teclas[] = {t.cima, t.baixo, t.direita, t.esquerda};
        return teclas[i % 4];
    }

    // In the order of Direcoes: up, down, right, left.
    static bool direcao(const EstadoControle& c, int d)
    {
        const bool dirs[] = {c.cima, c.baixo, c.direita, c.esquerda};
        return dirs[d];
    }
};

AoVivo ao_vivo;
Fonte* atual = &ao_vivo;

} // namespace

void comecar_passo(Laco laco) { atual->passo(laco); }
bool acao(Acao a) { return atual->acao(a); }
int ponteiro_x() { return atual->ponteiro_x(); }
int ponteiro_y() { return atual->ponteiro_y(); }
bool botao() { return atual->botao(); }
bool pedido_de_saida() { return atual->saida(); }

bool Fonte::saida() { return saida_pedida(); }

// The source is kept by pointer and not owned, so it must outlive its use here.
void usar_fonte(Fonte* f) { atual = f ? f : &ao_vivo; }
Fonte& fonte_ao_vivo() { return ao_vivo; }
