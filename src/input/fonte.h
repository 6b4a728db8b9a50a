#ifndef FONTE_H
#define FONTE_H

#include "input/comando.h"

// The loops, for the sources that care which one runs.
enum class Laco { RAIZ, CREDITOS, JOGO };

// "the root menu", "the credits", "the play loop".
const char* nome_do_laco(Laco l);

// Where the answers come from.
class Fonte {
public:
    virtual ~Fonte() = default;
    // A pass of the given loop begins: before the pass reads anything.
    virtual void passada(Laco laco) = 0;
    // The pass goes on after a wait in its middle; the live source reads
    // on as it always does, a source of commands takes the next one.
    virtual void trecho(Laco laco);
    // The action's key (or pad) is held.
    virtual bool acao(Acao a) = 0;
    // The pointer's place and the left button, as the game sees them.
    virtual int ponteiro_x() = 0;
    virtual int ponteiro_y() = 0;
    virtual bool botao() = 0;
    // The request to leave (close button, signal) as the loops read it;
    // the live one by default.
    virtual bool saida();
};

// Every question asked of `f` once, in the order of Comando's fields.
Comando ler_comando(Fonte& f);

// A source that answers every question of a stretch from one command,
// which `encher` gives it as the stretch begins.
class FonteDeComandos : public Fonte {
public:
    void passada(Laco laco) override;
    void trecho(Laco laco) override;
    bool acao(Acao a) override { return comando_.acao(a); }
    int ponteiro_x() override { return comando_.ponteiro_x; }
    int ponteiro_y() override { return comando_.ponteiro_y; }
    bool botao() override { return comando_.botao; }
    bool saida() override { return comando_.saida; }

    const Comando& comando() const { return comando_; }

protected:
    // The command of the stretch that begins; `nova_passada` is false
    // after a wait in the middle of a pass.
    virtual Comando encher(Laco laco, bool nova_passada) = 0;

private:
    Comando comando_;
};

#endif
