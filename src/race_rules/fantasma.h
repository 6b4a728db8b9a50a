#ifndef FANTASMA_H
#define FANTASMA_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A ghost: the best run on a course alone (--ghost), kept to be sailed
// again beside the next run. Its commands are player 1's held directions at
// each of the race's own passes from the start (the passes a pause held are
// not among them): bit d for direction d, up, down, right, left. As text:
//   barcos ghost 1
//   course 7
//   turns centred            (or "edge")
//   score 9 742              (gates, precision points)
//   passes 11234
//   0 600                    (held directions, passes: runs of passes alike)
//   1 33
//   ...
// The version changes whenever the race's rules do: the commands of an
// older ghost would sail another run.
constexpr int versao_do_fantasma = 1;
// Bounded: a race lasts about 12,000 passes.
constexpr std::size_t max_passadas_do_fantasma = 1u << 20;
constexpr std::size_t max_tamanho_do_fantasma = 4u << 20;

struct Fantasma {
    int curso = 0;
    bool centrado = false;
    int portas = 0, pontos = 0;
    std::vector<std::uint8_t> lances;
    bool operator==(const Fantasma&) const = default;
};

enum class LeituraDoFantasma { CERTO, DANIFICADO, ALHEIO, OUTRA_VERSAO };
// A text not starting "barcos ghost " is another program's; one of another
// version says which in `versao`; one that breaks any rule is damaged.
// `f` is set only when the text is good.
LeituraDoFantasma ler_fantasma(std::string_view texto, Fantasma& f, int& versao);
std::string escrever_fantasma(const Fantasma& f);

// A run's score against another's: gates first, then precision points.
inline bool melhor_que(int portas, int pontos, int outras_portas, int outros_pontos)
{
    return portas != outras_portas ? portas > outras_portas : pontos > outros_pontos;
}

#endif
