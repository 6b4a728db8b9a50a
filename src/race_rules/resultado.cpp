/*
 * Puts a race, a series or a whole run of races into single lines of text without a newline. The
 * figures come from the `Regata` and its winner functions, except for the totals, which `Placar`
 * adds up race by race before its line is asked for.
 */
#include "race_rules/resultado.h"

int decimos(const Regata& r, int ritmo)
{
    // A pace of zero or less would break the division; 200 is the race's usual pace.
    if (ritmo <= 0)
        ritmo = 200;
    // Half the pace is added to round to the nearest tenth: 11670 passes at 200 are 583.5 tenths,
    // giving 584, printed as 58.4.
    return static_cast<int>((static_cast<long long>(r.passadas) * 10 + ritmo / 2) / ritmo);
}

std::string linha_do_resultado(const Regata& r, int ritmo)
{
    const int v = vencedor(r);
    const int t = decimos(r, ritmo);
    if (r.sozinho)
        return "ghost: course " + std::to_string(r.curso) + ", " + std::to_string(r.portas_tomadas[0]) +
               " gates, " + std::to_string(pontos_de_precisao(r, 0)) + " points, " +
               std::to_string(t / 10) + "." + std::to_string(t % 10) + " s";
    return "regatta: course " + std::to_string(r.curso) + ", player 1 " +
           std::to_string(r.portas_tomadas[0]) + " gates, player 2 " +
           std::to_string(r.portas_tomadas[1]) + " gates, " +
           (v ? "player " + std::to_string(v) + " wins" : std::string("draw")) + ", " +
           std::to_string(t / 10) + "." + std::to_string(t % 10) + " s";
}

std::string linha_da_serie(const Regata& r)
{
    const Serie& s = r.serie;
    // acabou() is false when there is no series, so a single race also gives "".
    if (!r.terminada || !s.acabou())
        return "";
    const int v = vencedor_da_serie(s);
    return "series: " + std::to_string(s.corridas) + " races, player 1 " +
           std::to_string(s.vitorias[0]) + " wins, player 2 " + std::to_string(s.vitorias[1]) +
           " wins, " +
           (v ? "player " + std::to_string(v) + " wins the series" : std::string("the series is a draw"));
}

// To be called once for each finished race. A run alone with a gate taken also counts as a win of
// player 1, which the "ghost" line leaves out; `sozinho` is that of the last race counted.
void Placar::contar(const Regata& r)
{
    ++corridas;
    sozinho = r.sozinho;
    portas += r.portas_tomadas[0];
    pontos += pontos_de_precisao(r, 0);
    if (const int v = vencedor(r))
        ++vitorias[v - 1];
    else
        ++empates;
}

std::string linha_do_placar(const Placar& p)
{
    if (p.sozinho)
        return "ghost: " + std::to_string(p.corridas) + " runs, " + std::to_string(p.portas) + " gates, " +
               std::to_string(p.pontos) + " points";
    return "regatta: " + std::to_string(p.corridas) + " races, player 1 " +
           std::to_string(p.vitorias[0]) + " wins, player 2 " + std::to_string(p.vitorias[1]) +
           " wins, " + std::to_string(p.empates) + " draws";
}
