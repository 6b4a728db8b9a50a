#ifndef FORMATO_H
#define FORMATO_H

#include <cstddef>
#include <cstdint>

#include "input/comando.h"

// The file of a recorded session (docs/recordings.md has the bytes): a
// header (magic, format version, game version, the settings in effect as
// --print-config writes them, a checksum), then blocks of passes, each with
// its length, its count of passes, the low halves of the state summaries of
// its every 60th pass, the commands as runs of passes alike and a checksum,
// then an end marker with the count of passes and the final summary.

constexpr char magica_da_sessao[8] = {'B', 'A', 'R', 'C', 'O', 'S', 'R', 'P'};
constexpr int marca_bloco = 'P';
constexpr int marca_fim = 'E';

// 1 held the questions each pass asked, in order; 2 each pass's answers one
// by one; 3 the commands as runs; 4 the same with the pause, of races whose
// boats never overlap nor leave the window. A file of 3 without a race is read as it
// is: only a race's rules changed.
constexpr std::uint16_t versao_do_formato = 4;
constexpr std::uint16_t menor_versao_lida = 3;
// A summary is stored after every this many passes.
constexpr std::uint32_t passadas_por_marco = 60;
// The longest block, the most passes in one, the longest settings text.
constexpr std::size_t max_bloco = 8u << 20;
constexpr std::uint64_t max_passadas_no_bloco = 1u << 20;
constexpr std::size_t max_ajustes_no_arquivo = 64u * 1024;

// The command's yes-or-no fields, in the order a change names them: the key
// actions in the order of Acao up to player 2's left, the button, the
// request to leave, then (from format 4) the pause.
constexpr int acoes_da_versao_3 = static_cast<int>(Acao::PAUSA);
constexpr int total_de_chaves = acoes_da_versao_3 + 3;
constexpr int chaves_da_versao_3 = acoes_da_versao_3 + 2;
static_assert(total_de_acoes == acoes_da_versao_3 + 1, "the pause is the last action");
inline bool chave(const Comando& c, int i)
{
    if (i < acoes_da_versao_3)
        return c.acao(static_cast<Acao>(i));
    if (i == acoes_da_versao_3)
        return c.botao;
    return i == acoes_da_versao_3 + 1 ? c.saida : c.pausa;
}
inline void definir_chave(Comando& c, int i, bool v)
{
    if (i < acoes_da_versao_3)
        c.definir(static_cast<Acao>(i), v);
    else if (i == acoes_da_versao_3)
        c.botao = v;
    else if (i == acoes_da_versao_3 + 1)
        c.saida = v;
    else
        c.pausa = v;
}

#endif
