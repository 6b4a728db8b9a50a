#include "input/entradas.h"

#include <allegro.h>

#include "platform/cliques.h"
#include "platform/controles.h"
#include "settings/opcoes.h"
#include "platform/tela.h"
#include "loop/saida.h"

namespace {

// The keyboard, the mouse and, when asked for, the pads.
class AoVivo : public Fonte {
public:
    void passo(Laco laco) override
    {
        if (opcoes().controles)
            ler_controles();
        // A press noted during the game is forgotten, not kept for the menu.
        if (opcoes().cliques_presos)
            clique = clique_pendente() && laco != Laco::JOGO;
    }

    // A pad's button let go while a wait runs must read as let go.
    void reler() override
    {
        if (opcoes().controles)
            ler_controles();
    }

    bool acao(Acao a) override
    {
        const Opcoes& o = opcoes();
        const int i = static_cast<int>(a);
        // Alt+Enter switches the screen and chooses nothing.
        if (a == Acao::ENTER && troca_permitida() && alt())
            return false;
        bool preso = key[tecla(o, a)] != 0;
        if (!o.controles || preso)
            return preso;
        if (i >= static_cast<int>(Acao::J1_CIMA)) {
            const int jogador = i >= static_cast<int>(Acao::J2_CIMA) ? 1 : 0;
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

    int ponteiro_x() override { return imagem_x(mouse_x); }
    int ponteiro_y() override { return imagem_y(mouse_y); }
    bool botao() override { return (mouse_b & 1) || clique; }

    static bool alt() { return key[KEY_ALT] || key[KEY_ALTGR]; }

private:
    // --latched-clicks: the button was pressed since the last pass.
    bool clique = false;

    static int tecla(const Opcoes& o, Acao a)
    {
        switch (a) {
        case Acao::ESC: return KEY_ESC;
        case Acao::ENTER: return KEY_ENTER;
        case Acao::MENU_CIMA: return KEY_UP;
        case Acao::MENU_BAIXO: return KEY_DOWN;
        default: break;
        }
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
void reler_entradas() { atual->reler(); }
bool acao(Acao a) { return atual->acao(a); }
int ponteiro_x() { return atual->ponteiro_x(); }
int ponteiro_y() { return atual->ponteiro_y(); }
bool botao() { return atual->botao(); }
bool troca_de_tela() { return key[KEY_F11] || (key[KEY_ENTER] && AoVivo::alt()); }
bool pedido_de_saida() { return atual->saida(); }

bool Fonte::saida() { return saida_pedida(); }

void usar_fonte(Fonte* f) { atual = f ? f : &ao_vivo; }
Fonte& fonte_ao_vivo() { return ao_vivo; }
