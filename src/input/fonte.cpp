/*
 * Gathers a source's answers into one Comando, and lets FonteDeComandos replace its command when a
 * pass begins or resumes after a wait.
 */
#include "input/fonte.h"

#include <algorithm>

#include "input/saida.h"

namespace {

// Clamps before narrowing: 40000 becomes 32767 instead of wrapping to a negative place.
short curto(int v) { return static_cast<short>(std::clamp(v, -32768, 32767)); }

} // namespace

const char* nome_do_laco(Laco l)
{
    // Must follow the order of Laco, whose value is the index.
    static const char* const nomes[] = {"the root menu", "the credits", "the play loop"};
    return nomes[static_cast<int>(l)];
}

void Fonte::trecho(Laco) {}
bool Fonte::saida() { return saida_pedida(); }

Comando ler_comando(Fonte& f)
{
    Comando c;
    for (int i = 0; i < total_de_acoes; ++i)
        c.definir(static_cast<Acao>(i), f.acao(static_cast<Acao>(i)));
    c.ponteiro_x = curto(f.ponteiro_x());
    c.ponteiro_y = curto(f.ponteiro_y());
    c.botao = f.botao();
    c.saida = f.saida();
    return c;
}

void FonteDeComandos::passada(Laco laco) { comando_ = encher(laco, true); }
void FonteDeComandos::trecho(Laco laco) { comando_ = encher(laco, false); }
