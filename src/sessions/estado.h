#ifndef ESTADO_H
#define ESTADO_H

#include <cstdint>

#include "input/entradas.h"

class Jogo;
class Personagem;

// The whole state of the game's logic, for a recorded session to be checked
// against: both boats' fields, the sea's, the root menu's option and which
// loop runs. The game's objects are named here once they are wired (which
// forgets the option told before); the root menu tells its option at the end
// of each of its passes.
void observar_estado(Jogo* jogo, Personagem* jogador1, Personagem* jogador2);
void anotar_opcao(int opcao);
// What was named and told, for the sound to read what a pass shows.
int opcao_anotada();
Personagem* barco_observado(int i);

// The state folded into `antes` (FNV-1a over the fields in a fixed order),
// with `laco` as the loop that runs. Objects not named yet count as zeros.
std::uint64_t resumo_do_estado(std::uint64_t antes, Laco laco);
// Where a chain of resumo_do_estado starts.
constexpr std::uint64_t resumo_inicial = 14695981039346656037ull;

#endif
