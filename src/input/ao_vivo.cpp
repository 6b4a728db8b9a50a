/*
 * Answers the game's questions from the live keyboard, mouse and pads. passada and trecho refresh
 * the pads, and acao then tries the bound key before any pad. A latched click is settled once in
 * passada and kept until the next one, so botao gives it for the whole pass.
 */
#include "input/ao_vivo.h"

#include <allegro.h>

#include "platform/cliques.h"
#include "platform/controles.h"
#include "platform/tela.h"
#include "settings/opcoes.h"

namespace {

int tecla(const Opcoes& o, Acao a)
{
    switch (a) {
    case Acao::ESC: return KEY_ESC;
    case Acao::ENTER: return KEY_ENTER;
    case Acao::MENU_CIMA: return KEY_UP;
    case Acao::MENU_BAIXO: return KEY_DOWN;
    case Acao::PAUSA: return KEY_P;
    default: break;
    }
    // Player actions count from J1_CIMA, four to a player: J2_DIREITA gives 6, so teclas[1] and
    // entry 2, right. PAUSA lies past them and must be answered in the switch above.
    const int i = static_cast<int>(a) - static_cast<int>(Acao::J1_CIMA);
    const Teclas& t = o.teclas[i / direcoes_por_jogador];
    const int teclas[] = {t.cima, t.baixo, t.direita, t.esquerda};
    return teclas[i % direcoes_por_jogador];
}

// In the order of Direcoes: up, down, right, left.
bool direcao(const EstadoControle& c, int d)
{
    const bool dirs[] = {c.cima, c.baixo, c.direita, c.esquerda};
    return dirs[d];
}

} // namespace

void FonteAoVivo::passada(Laco laco)
{
    if (o_.controles)
        ler_controles();
    // A press noted during the game is forgotten, not kept for the menu.
    if (o_.cliques_presos)
        clique = clique_pendente() && laco != Laco::JOGO;
}

void FonteAoVivo::trecho(Laco)
{
    if (o_.controles)
        ler_controles();
}

bool FonteAoVivo::acao(Acao a)
{
    const Opcoes& o = o_;
    const int i = static_cast<int>(a);
    // Alt+Enter switches the screen and chooses nothing.
    if (a == Acao::ENTER && troca_permitida() && alt_preso())
        return false;
    bool preso = key[tecla(o, a)] != 0;
    if (!o.controles || preso)
        return preso;
    if (a != Acao::PAUSA && i >= static_cast<int>(Acao::J1_CIMA)) {
        const int d = i - static_cast<int>(Acao::J1_CIMA);
        // Pad numbers in the options start at 1, so 2 reads controle(1), and 0 means the player
        // has no pad.
        const int n = o.controle[d / direcoes_por_jogador];
        return n > 0 && direcao(controle(n - 1), d % direcoes_por_jogador);
    }
    // The menus listen to every pad.
    for (int n = 0; n < max_controles; ++n) {
        const EstadoControle c = controle(n);
        if ((a == Acao::ESC && c.botao2) || (a == Acao::ENTER && c.botao1) ||
            (a == Acao::PAUSA && c.botao3) ||
            (a == Acao::MENU_CIMA && c.cima) || (a == Acao::MENU_BAIXO && c.baixo))
            return true;
    }
    return false;
}

int FonteAoVivo::ponteiro_x() { return imagem_x(mouse_x); }
int FonteAoVivo::ponteiro_y() { return imagem_y(mouse_y); }
bool FonteAoVivo::botao() { return (mouse_b & 1) || clique; }

bool alt_preso() { return key[KEY_ALT] || key[KEY_ALTGR]; }

// Reads key[] itself, because acao(Acao::ENTER) answers false while Alt is held and the switch is
// permitted.
bool troca_de_tela() { return key[KEY_F11] || (key[KEY_ENTER] && alt_preso()); }
