#ifndef GRAVADOR_H
#define GRAVADOR_H

#include <chrono>

#include "input/fonte.h"
#include "sessions/escritor.h"

// The source that records a session: at the start of each stretch it asks
// the source it wraps (the live one) every question once, answers the
// stretch from that command and gives it to the writer, with the state's
// summary after the stretch. The passes reach the disk at least every half
// a second while passes run.
class Gravador : public FonteDeComandos {
public:
    Gravador(Escritor& escritor, Fonte& fonte);

    // After the last pass: the session's end, then the file is closed.
    void terminar();

protected:
    Comando encher(Laco laco, bool nova_passada) override;

private:
    void fechar_trecho();

    Escritor& escritor;
    Fonte& fonte;
    Laco laco = Laco::RAIZ;
    bool comecou = false;
    std::uint64_t resumo;
    std::chrono::steady_clock::time_point gravado;
};

#endif
