// A test's own context: the options, the source, the running state and the
// hooks in use for the test's lifetime (loop/contexto.h), with the game's
// waits off and its pictures blank when asked; at its end the glyph sheet is
// let go, the request to leave forgotten and the waits and pictures as the
// program has them, so that the next test starts as the program does.
#ifndef TESTS_COMMON_CONTEXTO_DE_TESTE_H
#define TESTS_COMMON_CONTEXTO_DE_TESTE_H

#include "input/saida.h"
#include "loop/contexto.h"
#include "platform/espera.h"
#include "platform/imagens.h"
#include "platform/texto.h"

struct SemTela {
    bool sem_esperas = false;       // rests and naps return at once
    bool imagens_em_branco = false; // every picture loads as a blank one
};

class ContextoDeTeste {
public:
    explicit ContextoDeTeste(const Opcoes& o = {}, SemTela s = {}) : uso(contexto)
    {
        contexto.opcoes = o;
        ligar_esperas(!s.sem_esperas);
        imagens_em_branco(s.imagens_em_branco);
    }
    ~ContextoDeTeste()
    {
        ligar_esperas(true);
        imagens_em_branco(false);
        liberar_letras();
        esquecer_saida();
    }
    ContextoDeTeste(const ContextoDeTeste&) = delete;
    ContextoDeTeste& operator=(const ContextoDeTeste&) = delete;

    Contexto contexto;

private:
    EmUso uso;
};

#endif
