#include "state/passo.h"

#include "state/regata.h"
#include "state/regras.h"
#include "state/zonas.h"

namespace {

bool dentro(const Zona& z, const Comando& c)
{
    return c.ponteiro_x >= z.x1 && c.ponteiro_x <= z.x2 && c.ponteiro_y >= z.y1 &&
           c.ponteiro_y <= z.y2;
}

void entrar(Estado& e, Tela t, Retomada r)
{
    // A game in a race starts its race from the start.
    if (t == Tela::JOGO && e.regras.regata)
        regata_do_jogo(e.regata, e.regras.curso, e.regras.serie, e.regras.fantasma, e.barcos, e.mar);
    e.tela = t;
    e.retomada = r;
    e.esperando_esc = false;
    // Coming back is no move of the pointer.
    e.visto = false;
}

// The play loop or the credits has ended; the menu goes on after the rest.
void voltar(Estado& e)
{
    e.tela = Tela::RAIZ;
    e.esperando_esc = false;
}

// The top of a pass of the play loop or the credits: true when the loop goes
// on. Escape, with one press per screen, first waits to be let go; in a
// race it may ask first.
bool seguir(Estado& e, const Comando& c)
{
    const bool na_regata = e.tela == Tela::JOGO && e.regras.regata;
    if (na_regata ? sair_da_regata(e.regata, c.esc, e.regras.confirmar_esc) : c.esc) {
        if (e.regras.esc_uma_vez && !c.saida)
            e.esperando_esc = true;
        else
            voltar(e);
        return false;
    }
    if (c.saida) {
        voltar(e);
        return false;
    }
    return true;
}

void passo_do_jogo(Estado& e, const Comando& c)
{
    if (!seguir(e, c))
        return;
    if (e.regras.regata) {
        passo_do_jogo_da_regata(e.regata, e.barcos, e.mar, e.regras.giro_centrado, c.pausa, c.enter,
                                c.menu_baixo - c.menu_cima, [&](int j, int d) { return c.jogador[j].direcao[d]; });
        return;
    }
    Barco& j1 = e.barcos[0];
    Barco& j2 = e.barcos[1];
    // Both tests see the positions just shown, before either boat moves.
    testar_contato(j1, j2);
    testar_contato(j2, j1);
    mover_mar(e.mar);
    for (int j = 0; j < 2; ++j)
        mover_barco(e.barcos[j], &e.barcos[1 - j], e.regras.giro_centrado,
                    [&](int d) { return c.jogador[j].direcao[d]; });
}

void passo_dos_creditos(Estado& e, const Comando& c)
{
    if (seguir(e, c) && dentro(zona_de_voltar, c) && (c.botao || c.enter))
        voltar(e);
}

// What an option chosen does, the root menu's pass going on after it at `r`.
void escolher(Estado& e, Escolha escolha, Retomada r)
{
    switch (escolha) {
    case Escolha::JOGAR: return entrar(e, Tela::JOGO, r);
    case Escolha::RECORDES: return entrar(e, Tela::RECORDES, r);
    case Escolha::CREDITOS: return entrar(e, Tela::CREDITOS, r);
    case Escolha::SAIR: e.tela = Tela::FIM; return;
    }
}

void passo_da_raiz(Estado& e, const Comando& c)
{
    const OpcoesDaRaiz raiz = opcoes_da_raiz(e.regras.regata);
    const short n = raiz.total;
    int primeira_zona = 0;
    switch (e.retomada) {
    case Retomada::TOPO:
        if (c.esc || c.saida) {
            e.tela = Tela::FIM;
            return;
        }
        if (c.enter)
            return escolher(e, raiz.opcoes[e.opcao - 1].escolha, Retomada::APOS_ENTER);
        [[fallthrough]];
    case Retomada::APOS_ENTER:
        if (c.menu_cima || c.menu_baixo) {
            // The cursor steps after a rest, and the pass goes on with the
            // next command.
            if (c.menu_cima)
                e.opcao = static_cast<short>(e.opcao == 1 ? n : e.opcao - 1);
            else
                e.opcao = static_cast<short>(e.opcao == n ? 1 : e.opcao + 1);
            e.retomada = Retomada::APOS_DESCANSO;
            return;
        }
        [[fallthrough]];
    case Retomada::APOS_DESCANSO:
        // Without the option the pointer chooses wherever it rests.
        e.moveu = true;
        if (e.regras.ponteiro_ao_mover) {
            e.moveu = e.visto && (c.ponteiro_x != e.antes_x || c.ponteiro_y != e.antes_y);
            e.visto = true;
            e.antes_x = c.ponteiro_x;
            e.antes_y = c.ponteiro_y;
        }
        break;
    case Retomada::APOS_ZONA1: primeira_zona = 1; break;
    case Retomada::APOS_ZONA2: primeira_zona = 2; break;
    case Retomada::APOS_ZONA3: primeira_zona = 3; break;
    }
    // Each zone in turn; a click on one runs its screen, and the pass goes
    // on with the next zone.
    constexpr Retomada apos[] = {Retomada::APOS_ZONA1, Retomada::APOS_ZONA2, Retomada::APOS_ZONA3,
                                 Retomada::TOPO};
    for (int k = primeira_zona; k < n; ++k)
        if (dentro(raiz.opcoes[k].zona, c) && (e.moveu || c.botao)) {
            e.opcao = static_cast<short>(k + 1);
            if (c.botao)
                return escolher(e, raiz.opcoes[k].escolha, apos[k]);
        }
    e.opcao_anotada = e.opcao;
    e.retomada = Retomada::TOPO;
}

} // namespace

void passo(Estado& e, const Comando& c)
{
    switch (e.tela) {
    case Tela::RAIZ:
        e.laco = Laco::RAIZ;
        return passo_da_raiz(e, c);
    case Tela::JOGO:
    case Tela::CREDITOS:
    case Tela::RECORDES: // as the credits
        e.laco = e.tela == Tela::JOGO ? Laco::JOGO : Laco::CREDITOS;
        if (e.esperando_esc) {
            if (!c.esc || c.saida)
                voltar(e);
            return;
        }
        return e.tela == Tela::JOGO ? passo_do_jogo(e, c) : passo_dos_creditos(e, c);
    case Tela::FIM: return;
    }
}
