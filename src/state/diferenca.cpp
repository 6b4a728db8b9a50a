/*
 * Finds the first difference between two states by expanding lists of field names into
 * comparisons. The boats come first, then the sea, then the remaining fields, and the first
 * mismatch returns at once. A whole comparison at the end catches what the lists leave out.
 */
#include "state/diferenca.h"

namespace {

#define BARCOS_CAMPOS_DO_BARCO(X)                                                            \
    X(x) X(y) X(h) X(l) X(vx) X(vy) X(sx) X(sy) X(direcao) X(colisaocima) X(colisaobaixo)    \
        X(colisaodireita) X(colisaoesquerda)
#define BARCOS_CAMPOS_DO_MAR(X) X(x) X(y) X(v) X(RV)
#define BARCOS_CAMPOS(X)                                                                     \
    X(opcao) X(opcao_anotada) X(visto) X(antes_x) X(antes_y) X(moveu) X(tela) X(retomada)   \
        X(esperando_esc) X(laco) X(regras.giro_centrado) X(regras.ponteiro_ao_mover)         \
            X(regras.esc_uma_vez)

std::string texto(std::string campo, long a, long b)
{
    return campo + ": " + std::to_string(a) + " against " + std::to_string(b);
}

} // namespace

std::string primeira_diferenca(const Estado& a, const Estado& b)
{
    for (int j = 0; j < 2; ++j) {
        const std::string quem = j == 0 ? "player 1's " : "player 2's ";
// The field's own text becomes its label through #campo. The casts let flags and enums print as
// numbers: a direcao of 1 and 2 reads "player 1's direcao: 1 against 2".
#define BARCOS_COMPARA(campo)                                                                \
    if (a.barcos[j].campo != b.barcos[j].campo)                                              \
        return texto(quem + #campo, static_cast<long>(a.barcos[j].campo),                    \
                     static_cast<long>(b.barcos[j].campo));
        BARCOS_CAMPOS_DO_BARCO(BARCOS_COMPARA)
#undef BARCOS_COMPARA
    }
#define BARCOS_COMPARA(campo)                                                                \
    if (a.mar.campo != b.mar.campo)                                                          \
        return texto("the sea's " #campo, a.mar.campo, b.mar.campo);
    BARCOS_CAMPOS_DO_MAR(BARCOS_COMPARA)
#undef BARCOS_COMPARA
#define BARCOS_COMPARA(campo)                                                                \
    if (a.campo != b.campo)                                                                  \
        return texto(#campo, static_cast<long>(a.campo), static_cast<long>(b.campo));
    BARCOS_CAMPOS(BARCOS_COMPARA)
#undef BARCOS_COMPARA
    // A field not named above.
    return a == b ? std::string() : std::string("a field with no name");
}
