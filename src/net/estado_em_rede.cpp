/*
 * Copies the boats and the sea into a plain value, writes such a value back, and hashes it.
 * salvar_estado and restaurar_estado cover the same fields of the live objects, so saving and
 * restoring brings a pass back; acabou has no place in those objects and stays with the value.
 */
#include "net/estado_em_rede.h"

#include <initializer_list>

#include "Cenario.h"
#include "Personagem.h"

namespace {

Barco salvar(Personagem& p)
{
    // Positional: the order has to follow the fields of Barco, or values of the same type would
    // swap places silently.
    return {p.getx(), p.gety(), p.geth(), p.getl(), p.getvx(), p.getvy(), p.getsx(), p.getsy(),
            p.getdirecao(), p.getcolisaocima(), p.getcolisaobaixo(), p.getcolisaodireita(),
            p.getcolisaoesquerda()};
}

void restaurar(const Barco& b, Personagem& p)
{
    p.setx(b.x);
    p.sety(b.y);
    p.seth(b.h);
    p.setl(b.l);
    p.setvx(b.vx);
    p.setvy(b.vy);
    p.setsx(b.sx);
    p.setsy(b.sy);
    p.setdirecao(b.direcao);
    p.setcolisoes(b.cima, b.baixo, b.direita, b.esquerda);
}

} // namespace

EstadoEmRede salvar_estado(Personagem& j1, Personagem& j2, Cenario& mar)
{
    // The final false is acabou, which the caller has to set itself.
    return {{salvar(j1), salvar(j2)}, mar.getx(), mar.gety(), mar.getv(), mar.getRV(), false};
}

void restaurar_estado(const EstadoEmRede& e, Personagem& j1, Personagem& j2, Cenario& mar)
{
    restaurar(e.barco[0], j1);
    restaurar(e.barco[1], j2);
    mar.setx(e.mar_x);
    mar.sety(e.mar_y);
    mar.setv(e.mar_v);
    mar.setRV(e.mar_rv);
}

std::uint64_t resumo_em_rede(const EstadoEmRede& e)
{
    std::uint64_t h = 14695981039346656037ull;
    auto mais = [&h](int v) {
        // The two low bytes, lowest first: 300 goes in as 0x2c, then 0x01. Shifting instead of
        // reading memory gives the same hash on machines of either byte order, and leaves struct
        // padding out.
        for (int i = 0; i < 2; ++i)
            h = (h ^ ((unsigned(v) >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    for (const Barco& b : e.barco) {
        // Changing this order or the set of fields changes the hash, so both machines need the
        // same one.
        for (short v : {b.x, b.y, b.h, b.l, b.vx, b.vy, b.sx, b.sy, b.direcao})
            mais(v);
        for (bool v : {b.cima, b.baixo, b.direita, b.esquerda})
            mais(v);
    }
    for (short v : {e.mar_x, e.mar_y, e.mar_v, e.mar_rv})
        mais(v);
    mais(e.acabou);
    return h;
}
