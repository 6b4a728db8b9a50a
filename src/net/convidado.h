#ifndef CONVIDADO_H
#define CONVIDADO_H

#include <cstdint>
#include <string>

#include "net/enlace.h"

// Joining a host: connect, ask with the code and the game's version, and
// wait for the answer, all within the time-out.
struct Juncao {
    enum Resultado { ACEITO, RECUSADO, SEM_RESPOSTA, ERRO } resultado = ERRO;
    Motivo motivo = Motivo::CODIGO; // when RECUSADO
    std::string erro;               // when ERRO or SEM_RESPOSTA
    Pacote aceite;                  // when ACEITO: the host's pace and rules
    Enlace enlace;                  // when ACEITO
};

Juncao juntar(const std::string& nome, std::uint16_t porta, std::uint32_t codigo,
              const std::string& versao);

#endif
