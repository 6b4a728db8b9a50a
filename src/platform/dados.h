#ifndef DADOS_H
#define DADOS_H

#include <cstdio>
#include <string>

// The one rule for the game's data files (pictures, glyphs, sounds): the
// installed command names the game's data folder in BARCOS_DATA_DIR, and
// every relative path is read below it, never in the player's working
// folder; from the build tree there is none, and the paths are read where
// the game runs.
std::string no_diretorio_de_dados(const char* caminho);
bool dados_instalados();

// Opens a data file for reading without waiting (a FIFO or a device in its
// place could hold the game up for ever) and only if it is a plain file;
// nullptr with the reason in words for the player, and its errno in `erro_n`.
std::FILE* abrir_arquivo_comum(const char* caminho, std::string& erro, int& erro_n);

#endif
