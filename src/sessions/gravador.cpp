#include "sessions/gravador.h"

#include "sessions/estado.h"

#include <cstdio>

using namespace std::chrono_literals;

Gravador::Gravador(Escritor& e, Fonte& f)
    : escritor(e), fonte(f), resumo(resumo_inicial), gravado(std::chrono::steady_clock::now())
{
}

void Gravador::fechar_passada()
{
    resumo = resumo_do_estado(resumo, atual.laco);
    escritor.passada(atual, resumo);
    // The clock decides only when the file is written, never a pass.
    const auto agora = std::chrono::steady_clock::now();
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

void Gravador::passo(Laco laco)
{
    if (comecou)
        fechar_passada();
    else if (comeco)
        comeco();
    comecou = true;
    atual.laco = laco;
    atual.respostas.clear();
    fonte.passo(laco);
}

void Gravador::terminar()
{
    if (comecou)
        fechar_passada();
    comecou = false;
    escritor.terminar(resumo);
    vigiar();
}
