#ifndef LINHA_DE_TEXTO_H
#define LINHA_DE_TEXTO_H

#include <string_view>
#include <vector>

// The lines of the game's own text files (records, ghosts): words split by
// single spaces, so that two spaces, or one at either end, make an empty
// word; numbers of digits only, at most nine.

std::vector<std::string_view> palavras(std::string_view linha);
// The word as a number from minimo to maximo.
bool numero(std::string_view t, int minimo, int maximo, int& n);

#endif
