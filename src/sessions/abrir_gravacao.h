#ifndef ABRIR_GRAVACAO_H
#define ABRIR_GRAVACAO_H

#include <cstdio>
#include <optional>
#include <string>

#include "sessions/leitor.h"
#include "settings/opcoes.h"

struct Arquivo {
    std::FILE* f = nullptr;
    Arquivo() = default;
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;
    ~Arquivo()
    {
        if (f)
            std::fclose(f);
    }
};

// A recorded session opened and its header read, with the settings it
// recorded (the pads off: their answers are in the file); else the fault
// told and its status.
int abrir_sessao(const std::string& caminho, Arquivo& arquivo, std::optional<Leitor>& leitor,
                 Opcoes& opcoes);

#endif
