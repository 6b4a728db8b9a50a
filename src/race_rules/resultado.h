#ifndef RESULTADO_H
#define RESULTADO_H

#include <string>

#include "race_rules/regata.h"

// A race's time in tenths of a second, its passes at `ritmo` a second.
int decimos(const Regata& r, int ritmo);

// The line a finished race prints, which scripts read:
// "regatta: course 7, player 1 9 gates, player 2 6 gates, player 1 wins, 58.3 s".
// Alone (--ghost): "ghost: course 7, 9 gates, 742 points, 58.3 s".
std::string linha_do_resultado(const Regata& r, int ritmo);
// And after a race that ends a series, also a line of the series:
// "series: 5 races, player 1 3 wins, player 2 2 wins, player 1 wins the series"
// ("the series is a draw" when the wins are equal); "" after any other.
std::string linha_da_serie(const Regata& r);

// After --simulate's races: "regatta: N races, player 1 A wins, player 2 B wins, D draws";
// alone, "ghost: N runs, G gates, P points".
struct Placar {
    int corridas = 0, vitorias[2] = {0, 0}, empates = 0;
    bool sozinho = false;
    int portas = 0, pontos = 0;
    void contar(const Regata& r);
};
std::string linha_do_placar(const Placar& p);

#endif
