/*
 * Sits between the game and its input source, passing commands on and recording them. A stretch is
 * written only when the next one starts or the session ends, because its summary must describe the
 * state after it was played.
 */
#include "sessions/gravador.h"

#include "loop/contexto.h"
#include "state/resumo.h"

#include <cstdio>

using namespace std::chrono_literals;

Gravador::Gravador(Escritor& e, Fonte& f)
    : escritor(e), fonte(f), resumo(resumo_inicial), gravado(std::chrono::steady_clock::now())
{
}

void Gravador::fechar_trecho()
{
    resumo = resumo_do_estado(resumo, estado_em_curso());
    escritor.passada(comando(), resumo);
    // The clock decides only when the file is written, never a pass.
    const auto agora = std::chrono::steady_clock::now();
    // Flushing more often would cost space, since each block has its own framing.
    if (agora - gravado >= 500ms) {
        escritor.descarregar();
        gravado = agora;
    }
    vigiar();
}

void Gravador::vigiar()
{
    if (avisado || !escritor.falhou())
        return;
    avisado = true;
    std::fprintf(stderr, "barcos: %s\n", escritor.erro().c_str());
}

Comando Gravador::encher(Laco l, bool nova_passada)
{
    // The previous stretch is closed before the source is asked for new answers.
    if (comecou)
        fechar_trecho();
    else if (comeco)
        comeco();
    comecou = true;
    laco = l;
    if (nova_passada)
        fonte.passada(l);
    else
        fonte.trecho(l);
    return ler_comando(fonte);
}

void Gravador::terminar()
{
    if (comecou)
        fechar_trecho();
    comecou = false;
    escritor.terminar(resumo);
    vigiar();
}
