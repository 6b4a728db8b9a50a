#include "state/passo.h"

#include "state/passo_da_regata.h"
#include "state/regras.h"
#include "state/zonas.h"

namespace {

#ifndef NDEBUG
unsigned long dados = 0;
#define CONTAR_PASSO() ++dados
#else
#define CONTAR_PASSO()
#endif

// A stretch's answers from one command. Player j + 1's direction d is
// asked as `direcao(j, d)`, in the order Direcoes gives them.
struct DoComando {
    const Comando& c;
    bool acao(Acao a) const { return c.acao(a); }
    bool direcao(int j, int d) const { return c.jogador[j].direcao[d]; }
    int ponteiro_x() const { return c.ponteiro_x; }
    int ponteiro_y() const { return c.ponteiro_y; }
    bool botao() const { return c.botao; }
    bool saida() const { return c.saida; }
};

// A source, asked at the moment of each question; player 1's held
// directions are noted for a ghost.
struct DaFonte {
    Fonte& f;
    unsigned char lance = 0;
    bool acao(Acao a)
    {
        const bool preso = f.acao(a);
        const int d = static_cast<int>(a) - static_cast<int>(Acao::J1_CIMA);
        if (preso && d >= 0 && d < direcoes_por_jogador)
            lance = static_cast<unsigned char>(lance | 1 << d);
        return preso;
    }
    bool direcao(int j, int d) { return acao(static_cast<Acao>(static_cast<int>(primeira_direcao(j)) + d)); }
    int ponteiro_x() { return f.ponteiro_x(); }
    int ponteiro_y() { return f.ponteiro_y(); }
    bool botao() { return f.botao(); }
    bool saida() { return f.saida(); }
};

// Each bound asked in turn, as the menus test them: the pointer may move
// between two of them.
template <typename R>
bool dentro(const Zona& z, R& r)
{
    return r.ponteiro_x() >= z.x1 && r.ponteiro_x() <= z.x2 && r.ponteiro_y() >= z.y1 &&
           r.ponteiro_y() <= z.y2;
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

Laco laco_da_tela(Tela t)
{
    switch (t) {
    case Tela::JOGO: return Laco::JOGO;
    case Tela::CREDITOS:
    case Tela::RECORDES: return Laco::CREDITOS; // the records run as the credits
    default: return Laco::RAIZ;
    }
}

// The top of a pass of the play loop or the credits: true when the loop goes
// on. Escape, with one press per screen, first waits to be let go; in a
// race it may ask first.
template <typename R>
bool seguir(Estado& e, R& r)
{
    const bool na_regata = e.tela == Tela::JOGO && e.regras.regata;
    const bool esc = r.acao(Acao::ESC);
    if (na_regata ? sair_da_regata(e.regata, esc, e.regras.confirmar_esc) : esc) {
        if (e.regras.esc_uma_vez && !r.saida())
            e.esperando_esc = true;
        else
            voltar(e);
        return false;
    }
    if (r.saida()) {
        voltar(e);
        return false;
    }
    return true;
}

template <typename R>
bool topo(Estado& e, R& r)
{
    e.laco = laco_da_tela(e.tela);
    if (e.tela != Tela::RAIZ)
        return seguir(e, r);
    if (r.acao(Acao::ESC) || r.saida()) {
        e.tela = Tela::FIM;
        return false;
    }
    return true;
}

// After the picture: both boats' tests, the sea, the boats; in a race its
// own pass, with the race's keys asked as it needs them.
template <typename R>
bool regras_do_jogo(Estado& e, R& r)
{
    if (e.regras.regata) {
        Regata& g = e.regata;
        const bool corria = !g.terminada;
        const bool pausa = corria && r.acao(Acao::PAUSA);
        const bool enter = (!corria || g.perguntando) && r.acao(Acao::ENTER);
        // On the result, Up and Down choose a series.
        const int escolha = corria ? 0 : int(r.acao(Acao::MENU_BAIXO)) - int(r.acao(Acao::MENU_CIMA));
        return passo_do_jogo_da_regata(g, e.barcos, e.mar, e.regras.giro_centrado, pausa, enter, escolha,
                                       [&](int j, int d) { return r.direcao(j, d); });
    }
    Barco& j1 = e.barcos[0];
    Barco& j2 = e.barcos[1];
    // Both tests see the positions just shown, before either boat moves.
    testar_contato(j1, j2);
    testar_contato(j2, j1);
    mover_mar(e.mar);
    for (int j = 0; j < 2; ++j)
        mover_barco(e.barcos[j], &e.barcos[1 - j], e.regras.giro_centrado,
                    [&](int d) { return r.direcao(j, d); });
    return false;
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

// The root menu's pass after its top's test, from where its last stretch
// stopped.
template <typename R>
void resto_da_raiz(Estado& e, R& r)
{
    const OpcoesDaRaiz raiz = opcoes_da_raiz(e.regras.regata);
    const short n = raiz.total;
    int primeira_zona = 0;
    switch (e.retomada) {
    case Retomada::TOPO:
        if (r.acao(Acao::ENTER))
            return escolher(e, raiz.opcoes[e.opcao - 1].escolha, Retomada::APOS_ENTER);
        [[fallthrough]];
    case Retomada::APOS_ENTER:
        // Down is not looked at while Up is held. The cursor steps after a
        // rest, and the pass goes on with the next command.
        if (r.acao(Acao::MENU_CIMA)) {
            e.opcao = static_cast<short>(e.opcao == 1 ? n : e.opcao - 1);
            e.retomada = Retomada::APOS_DESCANSO;
            return;
        }
        if (r.acao(Acao::MENU_BAIXO)) {
            e.opcao = static_cast<short>(e.opcao == n ? 1 : e.opcao + 1);
            e.retomada = Retomada::APOS_DESCANSO;
            return;
        }
        [[fallthrough]];
    case Retomada::APOS_DESCANSO:
        // Without the option the pointer chooses wherever it rests.
        e.moveu = true;
        if (e.regras.ponteiro_ao_mover) {
            const short px = static_cast<short>(r.ponteiro_x());
            const short py = static_cast<short>(r.ponteiro_y());
            e.moveu = e.visto && (px != e.antes_x || py != e.antes_y);
            e.visto = true;
            e.antes_x = px;
            e.antes_y = py;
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
        if (dentro(raiz.opcoes[k].zona, r) && (e.moveu || r.botao())) {
            e.opcao = static_cast<short>(k + 1);
            if (r.botao())
                return escolher(e, raiz.opcoes[k].escolha, apos[k]);
        }
    e.opcao_anotada = e.opcao;
    e.retomada = Retomada::TOPO;
}

template <typename R>
bool resto(Estado& e, R& r)
{
    e.laco = laco_da_tela(e.tela);
    switch (e.tela) {
    case Tela::RAIZ: resto_da_raiz(e, r); return false;
    case Tela::JOGO:
    case Tela::CREDITOS:
    case Tela::RECORDES:
        if (e.esperando_esc) {
            if (!r.acao(Acao::ESC) || r.saida())
                voltar(e);
            return false;
        }
        if (e.tela == Tela::JOGO)
            return regras_do_jogo(e, r);
        if (dentro(zona_de_voltar, r) && (r.botao() || r.acao(Acao::ENTER)))
            voltar(e);
        return false;
    case Tela::FIM: return false;
    }
    return false;
}

} // namespace

bool no_topo(const Estado& e)
{
    if (e.tela == Tela::RAIZ)
        return e.retomada == Retomada::TOPO;
    return e.tela != Tela::FIM && !e.esperando_esc;
}

void passo(Estado& e, const Comando& c)
{
    CONTAR_PASSO();
    DoComando r{c};
    if (!no_topo(e) || topo(e, r))
        resto(e, r);
}

bool topo_do_passo(Estado& e, Fonte& f)
{
    CONTAR_PASSO();
    DaFonte r{f};
    return topo(e, r);
}

bool resto_do_passo(Estado& e, Fonte& f, unsigned char* lance)
{
    CONTAR_PASSO();
    DaFonte r{f};
    const bool correu = resto(e, r);
    if (lance)
        *lance = r.lance;
    return correu;
}

void entrar_na_tela(Estado& e, Tela t) { entrar(e, t, Retomada::TOPO); }

#ifndef NDEBUG
unsigned long passos_dados() { return dados; }
#endif
