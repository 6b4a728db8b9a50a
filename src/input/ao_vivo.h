#ifndef AO_VIVO_H
#define AO_VIVO_H

#include "input/fonte.h"
#include "settings/opcoes.h"

// The live source: the keyboard, the mouse and, when the options ask for
// them, the pads, read at the moment of each question, with the keys the
// options bind. It reads the options it is given (the context's) as they
// stand at each question.
class FonteAoVivo : public Fonte {
public:
    explicit FonteAoVivo(const Opcoes& o) : o_(o) {}
    void passada(Laco laco) override;
    // A wait in the middle of a pass reads on; a pad's button let go
    // meanwhile must read as let go.
    void trecho(Laco laco) override;
    bool acao(Acao a) override;
    int ponteiro_x() override;
    int ponteiro_y() override;
    bool botao() override;

private:
    const Opcoes& o_;
    // --latched-clicks: the button was pressed since the last pass.
    bool clique = false;
};

// Alt or AltGr is held.
bool alt_preso();
// F11, or Enter with Alt: the switch between the window and full screen.
// Always the live keyboard, whatever the source.
bool troca_de_tela();

#endif
