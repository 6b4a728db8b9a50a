#ifndef CURSO_H
#define CURSO_H

#include <array>
#include <cstdint>

// A course: where its gates lie, drawn from the course's number alone by a
// generator of our own, so that a number is the same course on every
// machine and in every version that keeps these constants.
constexpr int total_de_portas = 12;
constexpr int menor_curso = 1;
constexpr int maior_curso = 999999;

struct Porta {
    int distancia; // how far the sea has come down when its line reaches the top of the screen
    short centro;  // the middle of the opening, a column
    short vao;     // the opening between the two buoys, in pixels
    bool operator==(const Porta&) const = default;
};

using Portas = std::array<Porta, total_de_portas>;

Portas gerar_curso(int numero);

// The course after `numero`, wrapping from the last to the first.
int curso_seguinte(int numero);

// A small generator for the courses: SplitMix64, seeded with the number.
class Sorteio {
public:
    explicit Sorteio(std::uint64_t semente) : estado(semente) {}
    std::uint64_t proximo();
    // Uniform in minimo..maximo, both ends included.
    int entre(int minimo, int maximo);

private:
    std::uint64_t estado;
};

#endif
