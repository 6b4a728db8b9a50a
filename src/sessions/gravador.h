#ifndef GRAVADOR_H
#define GRAVADOR_H

#include <chrono>
#include <functional>

#include "input/entradas.h"
#include "sessions/sessao.h"

// The source that records a session: every answer of the source it wraps
// (the live one) goes to the writer as it is given, pass by pass, with the
// state's summary after each pass. The passes reach the disk at least every
// half a second while passes run. A fault of the disk is told on stderr at
// once; the game goes on.
class Gravador : public Fonte {
public:
    Gravador(Escritor& escritor, Fonte& fonte);

    void passo(Laco laco) override;
    void reler() override { fonte.reler(); }
    bool acao(Acao a) override { return anotar(static_cast<int>(a), fonte.acao(a)); }
    int ponteiro_x() override { return anotar(P_PONTEIRO_X, fonte.ponteiro_x()); }
    int ponteiro_y() override { return anotar(P_PONTEIRO_Y, fonte.ponteiro_y()); }
    bool botao() override { return anotar(P_BOTAO, fonte.botao()); }
    bool saida() override { return anotar(P_SAIDA, fonte.saida()); }

    // After the last pass: the session's end, then the file is closed.
    void terminar();
    // Run as the first pass begins, before anything is written of it.
    void ao_comecar(std::function<void()> f) { comeco = std::move(f); }

private:
    template <typename T> T anotar(int pergunta, T valor)
    {
        // One past the most tells the writer that the pass read too many.
        if (comecou && atual.respostas.size() <= max_respostas)
            atual.respostas.push_back({static_cast<std::uint8_t>(pergunta), static_cast<std::int32_t>(valor)});
        return valor;
    }
    void fechar_passada();
    // A fault of the writer is told once, as soon as it happens.
    void vigiar();

    Escritor& escritor;
    Fonte& fonte;
    Passada atual;
    bool comecou = false;
    bool avisado = false;
    std::function<void()> comeco;
    std::uint64_t resumo;
    std::chrono::steady_clock::time_point gravado;
};

#endif
