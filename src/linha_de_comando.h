#ifndef LINHA_DE_COMANDO_H
#define LINHA_DE_COMANDO_H

#include <string>

#include "opcoes.h"

// What the command line asks for: play with the options read, print the
// help or the version, or nothing because of a usage error, told in `erro`
// (one line naming the argument at fault, with the hint to use --help).
struct Pedido {
    enum Acao { JOGAR, AJUDA, VERSAO, ERRO } acao = JOGAR;
    Opcoes opcoes;
    std::string erro;
};

// Reads the arguments after the program's name, in order; the first help,
// version or error met decides.
Pedido ler_linha_de_comando(int argc, const char* const argv[]);

// The texts that --help and --version print.
const char* texto_de_ajuda();
const char* texto_de_versao();

#endif
