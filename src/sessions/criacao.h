#ifndef CRIACAO_H
#define CRIACAO_H

#include <cstdio>
#include <string>

// Creates the file for a recording: not over one that exists unless
// `forcar`. Returns nullptr and the reason in `erro` when it cannot.
std::FILE* criar_gravacao(const std::string& caminho, bool forcar, std::string& erro);

#endif
