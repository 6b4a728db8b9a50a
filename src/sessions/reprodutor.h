#ifndef REPRODUTOR_H
#define REPRODUTOR_H

#include <string>

#include "input/fonte.h"
#include "sessions/leitor.h"

// A summary in hexadecimal, zero-padded to `digitos` digits.
std::string hex(std::uint64_t v, int digitos = 16);

// The source that plays a recorded session back: each stretch of a pass gets
// the recorded command, and is checked against the file: the loop it runs,
// the state's summary where the file stores one, and at the end the count
// of stretches and the final summary.
// Once anything fails (or the player stops a replay in the window) every
// loop is made to leave: Escape and the request to leave are held.
class Reprodutor : public FonteDeComandos {
public:
    enum Andamento {
        SEGUINDO,  // so far so good
        CONFERE,   // the end: every pass and the final state agree
        DIFERE,    // the game did otherwise than the file says
        CORTADO,   // the file stops before its end
        RUIM,      // the file is damaged
        PARADO,    // the player stopped the replay
    };

    // ao_vivo: a replay in the window, which live Escape, the close button
    // and the signals stop.
    Reprodutor(Leitor& leitor, bool ao_vivo);

    // After the program's end: the file must end there too.
    void terminar();

    Andamento andamento() const { return andamento_; }
    // What went wrong, in one line naming the file.
    const std::string& mensagem() const { return mensagem_; }
    std::uint32_t passadas() const { return n_; }
    std::uint64_t resumo() const { return resumo_; }

    // What the file's summaries are mixed with (the writer's misturar).
    void misturar(std::uint64_t m) { mistura_ = m; }

protected:
    Comando encher(Laco laco, bool nova_passada) override;

private:
    // Checks the pass in hand as it ends; false once anything failed.
    bool fechar();
    void diferir(const std::string& o_que);
    void falha_de_leitura(Leitor::Resultado r);

    Leitor& leitor_;
    bool ao_vivo_;
    Andamento andamento_ = SEGUINDO;
    std::string mensagem_;
    Laco laco_ = Laco::RAIZ;
    bool tem_marco_ = false;
    std::uint32_t marco_ = 0;
    std::uint32_t n_ = 0;
    std::uint32_t conferido_ = 0; // the last pass whose stored summary agreed
    std::uint64_t resumo_;
    std::uint64_t mistura_ = 0;
};

#endif
