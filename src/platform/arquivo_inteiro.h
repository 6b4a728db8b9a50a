#ifndef ARQUIVO_INTEIRO_H
#define ARQUIVO_INTEIRO_H

#include <cstddef>
#include <string>

// Small files the game keeps (records, ghosts), read and written whole.

// Every folder on the way, as mkdir -p.
bool criar_pastas(const std::string& pasta);
// At most `maximo` bytes and one more, so that a larger file reads as too
// large; what is not a regular file reads as one NUL byte. False when it
// cannot be read; `existe` false (and true returned) when there is none.
bool ler_inteiro(const std::string& caminho, std::size_t maximo, std::string& texto, bool& existe);
// Written whole to a new file beside it, synced and renamed over the old,
// the folder synced: a crash leaves the old file or the new. False (errno
// set, nothing left behind) when it cannot be.
bool gravar_inteiro(const std::string& caminho, const std::string& texto);

#endif
