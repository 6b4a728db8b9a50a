#ifndef LINHA_DE_COMANDO_H
#define LINHA_DE_COMANDO_H

#include <string>
#include <vector>

#include "settings/ajustes.h"
#include "settings/opcoes.h"

// What the command line asks for: play, print the help, the version or the
// settings, or nothing because of a usage error, told in `erro` (one line
// naming the argument at fault, with the hint to use --help).
struct Pedido {
    enum Tipo { JOGAR, AJUDA, VERSAO, MOSTRAR_AJUSTES, ERRO } acao = JOGAR;
    // The settings the command line gives, in order, and the options they
    // make over the defaults alone.
    std::vector<Definicao> definicoes;
    Opcoes opcoes;
    // --config FILE, and --no-config.
    std::string configuracao;
    bool sem_configuracao = false;
    // --record FILE (over a file that exists with --force), --replay FILE,
    // --verify FILE: at most one of the three.
    std::string gravar;
    bool forcar = false;
    std::string reproduzir;
    std::string verificar;
    bool teste_de_sincronia = false; // with --verify: every pass stepped twice
    // --simulate: races of two computer players with no window, --races N
    // of them.
    bool simular = false;
    int corridas = 0;
    // Network play: --host [ADDR:PORT], or --join HOST[:PORT] with --code
    // CODE; --port N the port when the address names none (0: the default).
    struct Rede {
        enum Papel { NENHUM, ANFITRIAO, CONVIDADO } papel = NENHUM;
        std::string endereco;
        std::string codigo;
        int porta = 0;
        // --lobby HOST[:PORT]: the game is found through that lobby's XMPP
        // server, where --host lists it and --join NAME asks NAME's game
        // (the code comes from the host then); --lobby-ca FILE, a
        // certificate to trust besides the system's; --name NAME, this
        // player's name there.
        std::string salao, salao_ca, nome;
    } rede;
    std::string erro;
};

// Reads the arguments after the program's name, in order; the first help,
// version or error met decides.
Pedido ler_linha_de_comando(int argc, const char* const argv[]);

// The texts that --help and --version print.
const char* texto_de_ajuda();
const char* texto_de_versao();

#endif
