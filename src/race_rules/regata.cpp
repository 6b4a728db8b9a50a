/*
 * Works out where the gates are and who takes them. No screen position is stored: each is derived
 * from `percorrido` and the gate's distance. In each pass the sea and the boats move first, then
 * tomar_portas compares the boats' boxes before and after, marks owners and points, and closes the
 * race; the other functions only read the state.
 */
#include "race_rules/regata.h"

#include <algorithm>
#include <cstdlib>

Regata comecar_regata(int curso)
{
    Regata r;
    r.curso = curso;
    r.portas = gerar_curso(curso);
    return r;
}

int linha_da_porta(const Regata& r, int porta) { return r.percorrido - r.portas[porta].distancia; }

Caixa boia(const Regata& r, int porta, int lado)
{
    const Porta& p = r.portas[porta];
    const int y = linha_da_porta(r, porta) - lado_da_boia / 2;
    // The right buoy is placed from the opening's left edge plus `vao`, so an odd width loses no
    // pixel: centro 100 and vao 81 open columns 60 to 140, with the buoys at x 40 and 141.
    const int x = lado == 0 ? p.centro - p.vao / 2 - lado_da_boia : p.centro - p.vao / 2 + p.vao;
    return {x, y, lado_da_boia, lado_da_boia};
}

bool porta_na_tela(const Regata& r, int porta)
{
    const int y = linha_da_porta(r, porta) - lado_da_boia / 2;
    return y + lado_da_boia > 0 && y < 600;
}

int portas_restantes(const Regata& r)
{
    int n = 0;
    // Gates still above the screen count as well; only the bottom edge rules one out.
    for (int i = 0; i < total_de_portas; ++i)
        if (!r.dono[i] && linha_da_porta(r, i) - lado_da_boia / 2 < 600)
            ++n;
    return n;
}

Boias boias_na_tela(const Regata& r)
{
    Boias b;
    for (int i = 0; i < total_de_portas; ++i)
        if (porta_na_tela(r, i))
            for (int lado = 0; lado < 2; ++lado)
                b.caixas[b.total++] = boia(r, i, lado);
    return b;
}

void tomar_portas(Regata& r, int desceu, const Caixa antes[2], const Caixa depois[2])
{
    for (int i = 0; i < total_de_portas; ++i) {
        if (r.dono[i] || !porta_na_tela(r, i))
            continue;
        const Porta& p = r.portas[i];
        const int linha = linha_da_porta(r, i);
        std::uint8_t dono = 0;
        for (int j = 0; j < (r.sozinho ? 1 : 2); ++j) {
            const int meio_antes = antes[j].y + antes[j].h / 2;
            const int meio = depois[j].y + depois[j].h / 2;
            const int coluna = depois[j].x + depois[j].l / 2;
            // `percorrido` already includes `desceu`, so the line was at linha - desceu before.
            // With the line now at 300 and desceu 2, a boat resting at 299 has crossed: 299 > 298
            // and 299 <= 300. The strict and loose signs keep one crossing from counting in two
            // passes.
            const bool cruzou = meio_antes > linha - desceu && meio <= linha;
            if (cruzou && coluna >= p.centro - p.vao / 2 && coluna < p.centro - p.vao / 2 + p.vao)
                dono |= static_cast<std::uint8_t>(1 << j);
        }
        // Stored only after both boats were tested, so the first does not shut out the second.
        r.dono[i] = dono;
        for (int j = 0; j < 2; ++j)
            if (dono & (1 << j)) {
                ++r.portas_tomadas[j];
                r.precisao[j][i] = static_cast<std::uint8_t>(precisao_na_porta(p, depois[j]));
            }
    }
    // Every call with no gate left counts the race in its series again, so the calls must stop
    // once `terminada` is set.
    if (portas_restantes(r) == 0) {
        r.terminada = true;
        if (r.serie.corridas) {
            ++r.serie.feitas;
            if (const int v = vencedor(r))
                ++r.serie.vitorias[v - 1];
        }
    }
}

int precisao_na_porta(const Porta& p, const Caixa& b)
{
    // Twice the distance from the boat's middle column to the opening's.
    const int fora = std::abs(2 * (b.x + b.l / 2) - (2 * (p.centro - p.vao / 2) + p.vao - 1));
    const int folga = p.vao - b.l; // twice the room on each side
    // A boat wider than the opening only goes through as its buoys pass under it.
    if (folga <= 0)
        return 0;
    // With vao 101, a boat 40 wide and its middle 15 columns off, fora is 30 and folga 61: 100 -
    // 49 = 51. The max holds at 0 a boat whose middle is inside the opening but whose side is over
    // a buoy.
    return std::max(0, 100 - 100 * fora / folga);
}

int pontos_de_precisao(const Regata& r, int jogador)
{
    int n = 0;
    for (const std::uint8_t p : r.precisao[jogador])
        n += p;
    return n;
}

namespace {

// 0 when equal, else 1 or 2, the one with more.
int quem_tem_mais(const int n[2]) { return n[0] == n[1] ? 0 : n[0] > n[1] ? 1 : 2; }

} // namespace

int vencedor_da_serie(const Serie& s) { return quem_tem_mais(s.vitorias); }

int vencedor(const Regata& r) { return quem_tem_mais(r.portas_tomadas); }
