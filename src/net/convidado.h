#ifndef CONVIDADO_H
#define CONVIDADO_H

#include <cstdint>
#include <functional>
#include <string>

#include "net/enlace.h"

// Joining a host: connect, ask with the code and the game's version, and
// wait for the answer, all within the time-out.
struct Juncao {
    enum Resultado { ACEITO, RECUSADO, SEM_RESPOSTA, DESISTIU, ERRO } resultado = ERRO;
    Motivo motivo = Motivo::CODIGO; // when RECUSADO
    std::string erro;               // when ERRO or SEM_RESPOSTA
    Pacote aceite;                  // when ACEITO: the host's pace and rules
    Enlace enlace;                  // when ACEITO
};

// `desistir`, when given, is asked between waits: true gives up (DESISTIU),
// for the player's Escape, close button or signal.
Juncao juntar(const std::string& nome, std::uint16_t porta, std::uint64_t codigo,
              const std::string& versao, const std::function<bool()>& desistir = {},
              LimitesDaRede limites = {});

#endif
