#ifndef CONTEXTO_H
#define CONTEXTO_H

#include <allegro.h>

#include <functional>

#include "input/ao_vivo.h"
#include "settings/opcoes.h"
#include "state/estado.h"

// The game's objects as the race's loop draws them and shows the state in
// them: the program hands the loop this face of its sea and boats.
class RostoDoJogo {
public:
    virtual BITMAP* buffer() = 0;
    virtual void desenhar_mar() = 0;
    virtual void desenhar_barco(int jogador) = 0;
    virtual BITMAP* folha_do_barco(int jogador) = 0;
    virtual void mostrar(const Estado& e) = 0;

protected:
    ~RostoDoJogo() = default;
};

// The hooks the program hands the loops; none by default.
// After each pass's picture has gone to the screen: what follows the
// passes shown (the sound).
using Mostrado = std::function<void()>;
// The play loop a race runs in place of free sailing, until Escape; with
// none a game sails free, as without races.
using LacoDaRegata = std::function<void(RostoDoJogo& jogo)>;
// What the records screen writes over its board, each pass (`primeira` on
// the screen's first, when the records are read again).
using DesenhoDosRecordes = std::function<void(BITMAP* buffer, bool primeira)>;

// What the program sets up for a run, in one object: the options in
// effect, the source the game's questions go to, the running game's one
// state, and the hooks. main makes one and puts it in use; a test makes its
// own. The game's classes, whose operations take no parameters, and the
// rooms above them reach the one in use through contexto(); the rooms below
// are handed what they need.
struct Contexto {
    Contexto() = default;
    // The live source reads this context's options.
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    Opcoes opcoes;
    // The keyboard, the mouse and the pads, read as these options say.
    FonteAoVivo ao_vivo{opcoes};
    // The source in use: a recording, a replay, the computer; nullptr for
    // the live one.
    Fonte* fonte = nullptr;
    // The running game: the loops of the game's classes step it, their
    // objects show it; the recorder, the sound and the computer read it.
    Estado estado;
    Mostrado ao_mostrar;
    LacoDaRegata laco_da_regata;
    DesenhoDosRecordes recordes;
};

// The context in use: the last one put in use, or the default one (the
// options' defaults, the live source, no hooks).
Contexto& contexto();

// Puts a context in use for its lifetime; the one before comes back after.
class EmUso {
public:
    explicit EmUso(Contexto& c);
    ~EmUso();
    EmUso(const EmUso&) = delete;
    EmUso& operator=(const EmUso&) = delete;

private:
    Contexto* antes;
};

// The context's parts, by the names the game has always used.
inline const Opcoes& opcoes() { return contexto().opcoes; }
inline void definir_opcoes(const Opcoes& o) { contexto().opcoes = o; }
inline Estado& estado_em_curso() { return contexto().estado; }
inline Fonte& fonte_ao_vivo() { return contexto().ao_vivo; }
// The source in use; nullptr gives back the live one.
inline void usar_fonte(Fonte* f) { contexto().fonte = f; }
inline Fonte& fonte_em_uso()
{
    Contexto& c = contexto();
    return c.fonte ? *c.fonte : c.ao_vivo;
}

#endif
