#include "state/passo_da_regata.h"

namespace {

constexpr int periodo_do_mar = 585;

} // namespace

Caixa caixa_de(const Barco& b) { return {b.x, b.y, b.l, b.h}; }

void largada(Regata& r, int curso, Barco barcos[2], Mar& m)
{
    // A series goes on from race to race; once over, the next race begins another.
    Serie serie = r.serie;
    if (serie.acabou())
        serie = {serie.corridas};
    const bool sozinho = r.sozinho;
    r = comecar_regata(curso);
    r.serie = serie;
    r.sozinho = sozinho;
    // Both middles as far from the window's: 317 and 482 (450 with 250,
    // the free sailing's start, let the boat nearer the middle win more).
    // The sides swap from one course to the next: the boat on the left wins
    // more where a turn keeps the left edge.
    const bool trocados = curso % 2 == 0;
    barcos[0] = barco_inicial(trocados ? 450 : 285);
    barcos[1] = barco_inicial(trocados ? 285 : 450);
    // Alone, in the middle.
    if (sozinho)
        barcos[0] = barco_inicial(static_cast<short>(400 - barcos[0].l / 2));
    m = mar_inicial();
}

void regata_do_jogo(Regata& r, int primeiro, int serie, bool sozinho, Barco barcos[2], Mar& m)
{
    r.sozinho = sozinho;
    int curso = r.curso ? r.curso : primeiro ? primeiro : menor_curso;
    if (r.terminada)
        curso = curso_seguinte(curso);
    if (r.serie.corridas != serie)
        r.serie = {serie};
    largada(r, curso, barcos, m);
}

void bloquear_barcos(Barco barcos[2], int quantos, const Boias& boias)
{
    Bloqueio b[2];
    for (int j = 0; j < quantos; ++j) {
        const Caixa outro = caixa_de(barcos[1 - j]);
        b[j] = bloquear(caixa_de(barcos[j]), quantos > 1 ? &outro : nullptr, boias);
    }
    for (int j = 0; j < quantos; ++j) {
        barcos[j].colisaocima = b[j].cima;
        barcos[j].colisaobaixo = b[j].baixo;
        barcos[j].colisaodireita = b[j].direita;
        barcos[j].colisaoesquerda = b[j].esquerda;
    }
}

int serie_seguinte(int corridas, int passo)
{
    constexpr int escolhas[] = {0, 3, 5};
    int i = corridas == 3 ? 1 : corridas == 5 ? 2 : 0;
    i = (i + (passo > 0 ? 1 : 2)) % 3;
    return escolhas[i];
}

bool sair_da_regata(Regata& r, bool esc, bool confirmar)
{
    if (!confirmar || r.terminada)
        return esc;
    const bool apertou = esc && !r.esc_preso;
    r.esc_preso = esc;
    if (!apertou)
        return false;
    if (r.perguntando)
        return true;
    r.perguntando = true;
    return false;
}

int descer_mar(Regata& r, Mar& m)
{
    const short y = m.y;
    mover_mar(m);
    int desceu = m.y - y;
    if (desceu < 0)
        desceu += periodo_do_mar;
    r.percorrido += desceu;
    return desceu;
}

void empurrar(Barco& b, const Barco* outro, const Boias& boias)
{
    // A buoy the sea carried onto the boat puts the boat's top just below
    // it, unless that would put the boat past the bottom or on the other
    // boat: then the buoy passes under it.
    for (int i = 0; i < boias.total; ++i) {
        const Caixa& c = boias.caixas[i];
        if (!sobrepoe(caixa_de(b), c) || b.y <= c.y)
            continue;
        const Caixa abaixo{b.x, c.y + c.h, b.l, b.h};
        if (na_janela(abaixo) && !(outro && sobrepoe(abaixo, caixa_de(*outro))))
            b.y = static_cast<short>(abaixo.y);
    }
}
