#ifndef RECORDES_H
#define RECORDES_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The records of races: per level of the computer opponent (0: two people),
// the races won, lost and drawn by the person (between two people, by
// player 1: lost is player 2's win), and the best result on each course
// (the person's gates; between two people the better one's). As text:
//   barcos records 3
//   level 3 won 3 lost 1 drawn 0
//   series 3 won 1 lost 0 drawn 0
//   best 3 7 9
//   auto 4
//   ghost 7 9 742
// ("best LEVEL COURSE GATES"), levels in order, courses in the order first
// raced; "auto LEVEL", once, the adapting computer's level; the series
// won, lost and drawn by level; "ghost COURSE GATES POINTS", the best run
// alone (--ghost) on each course, kept even when its ghost cannot be. A
// file of version 2 has no series nor ghosts; one of version 1 had three
// levels, read as 1, 3 and 5.
constexpr int niveis_de_recorde = 6;
// Bounded: the courses kept per level, the oldest let go first, and the
// size of a file worth reading.
constexpr std::size_t max_cursos_por_nivel = 2000;
constexpr std::size_t max_tamanho_dos_recordes = 256 * 1024;
// The largest count the reader takes: a count stops there, so that the file
// written is always one the next start reads.
constexpr int max_contagem = 999999999;

struct Recordes {
    struct Nivel {
        int ganhas = 0, perdidas = 0, empates = 0;
        std::vector<std::pair<int, int>> melhores; // (course, gates)
        int series[3] = {0, 0, 0};                 // won, lost, drawn
        bool operator==(const Nivel&) const = default;
    };
    struct Corrida {
        int curso = 0, portas = 0, pontos = 0;
        bool operator==(const Corrida&) const = default;
    };
    Nivel niveis[niveis_de_recorde];
    int automatico = 0; // --computer P:auto's level where it last stood, 0: never raced
    std::vector<Corrida> fantasmas; // the best run alone on each course
    bool operator==(const Recordes&) const = default;

    // The best run alone on the course; none when never sailed.
    const Corrida* melhor_sozinho(int curso) const;
    // A run alone: kept when the course's best, the oldest course let go
    // past the bound. True when it is the new best.
    bool anotar_sozinho(int curso, int portas, int pontos);
    // A series finished at that level: 1 won, -1 lost, 0 drawn.
    void anotar_serie(int nivel, int resultado);

    // The best result on the course at that level, 0 when never raced.
    int melhor(int nivel, int curso) const;
    // A race at that level: the person's result (1 won, -1 lost, 0 a draw;
    // none for two people) and the gates of the better player.
    void anotar(int nivel, int curso, int portas, int resultado);
};

enum class LeituraDosRecordes { CERTO, DANIFICADO, ALHEIO };
// A file not starting with the first line is another program's; one that
// does but breaks any rule after it is damaged, and leaves `r` as it was.
LeituraDosRecordes ler_recordes(std::string_view texto, Recordes& r);
std::string escrever_recordes(const Recordes& r);

#endif
