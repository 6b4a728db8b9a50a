/*
 * Puts the boats and the sea at the start of a race and advances it one pass at a time. A pass
 * sets the collision flags from the old positions, moves the sea, pushes boats out of buoys, and
 * only then moves the boats and tests the gates. The order matters because each stage reads
 * positions left by the one before.
 */
#include "regatta/passo.h"

#include "Cenario.h"
#include "Personagem.h"
#include "race/bloqueio.h"

namespace {

constexpr int periodo_do_mar = 585;

void barco_na_largada(Personagem& p, short x)
{
    p.seth(177);
    p.setl(65);
    p.setx(x);
    p.sety(250);
    p.setvx(1);
    p.setvy(1);
    p.setsx(11);
    p.setsy(5);
    p.setdirecao(1);
    p.setcolisoes(false, false, false, false);
}

void bloquear_barco(Personagem& p, Personagem& outro, const Boias& boias)
{
    const Bloqueio atual{p.getcolisaocima(), p.getcolisaobaixo(), p.getcolisaodireita(),
                         p.getcolisaoesquerda()};
    const Bloqueio b = bloquear(caixa_do_barco(p), atual, caixa_do_barco(outro), boias);
    p.setcolisoes(b.cima, b.baixo, b.direita, b.esquerda);
}

// A buoy the sea carried onto the boat puts the boat's top just below it.
void empurrar(Personagem& p, const Boias& boias)
{
    for (int i = 0; i < boias.total; ++i) {
        const Caixa& b = boias.caixas[i];
        // Only a boat whose top is below the buoy's top is pushed: with a buoy at y 100 and 20
        // high, an overlapping boat at 110 goes to 120. The box is read again for each buoy, so
        // earlier pushes count.
        if (sobrepoe(caixa_do_barco(p), b) && p.gety() > b.y)
            p.sety(static_cast<short>(b.y + b.h));
    }
}

} // namespace

Caixa caixa_do_barco(Personagem& p) { return {p.getx(), p.gety(), p.getl(), p.geth()}; }

void largada(Regata& r, int curso, Personagem& j1, Personagem& j2, Cenario& mar)
{
    r = comecar_regata(curso);
    barco_na_largada(j1, 250);
    barco_na_largada(j2, 450);
    mar.setx(0);
    mar.sety(-1200);
    mar.setv(1);
    mar.setRV(0);
}

void passo_da_regata(Regata& r, Personagem& j1, Personagem& j2, Cenario& mar)
{
    if (r.terminada)
        return;
    // Taken before the sea's push, so the gate test spans the push as well as the boat's own move.
    const Caixa antes[2] = {caixa_do_barco(j1), caixa_do_barco(j2)};
    // Both boats judged on the positions just shown, as outside a race.
    const Boias boias = boias_na_tela(r);
    bloquear_barco(j1, j2, boias);
    bloquear_barco(j2, j1, boias);

    const short y = mar.gety();
    mar.Movimento();
    int desceu = mar.gety() - y;
    // A negative difference means the sea's y wrapped: from -20 to -604 gives -584, and adding 585
    // yields the true step of 1.
    if (desceu < 0)
        desceu += periodo_do_mar;
    r.percorrido += desceu;
    const Boias descidas = boias_na_tela(r);
    empurrar(j1, descidas);
    empurrar(j2, descidas);

    // While counting down, the sea still moves and pushes, but no boat moves, no pass is counted
    // and no gate is taken.
    if (r.contagem > 0) {
        --r.contagem;
        return;
    }
    j1.setboias(&descidas);
    j2.setboias(&descidas);
    j1.Movimento();
    j2.Movimento();
    // The buoys are a local of this pass, so the pointers must be cleared before it returns.
    j1.setboias(nullptr);
    j2.setboias(nullptr);
    ++r.passadas;
    const Caixa depois[2] = {caixa_do_barco(j1), caixa_do_barco(j2)};
    tomar_portas(r, desceu, antes, depois);
}
