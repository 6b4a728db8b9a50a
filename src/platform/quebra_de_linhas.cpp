/*
 * Wraps text greedily at its spaces into lines of at most largura bytes; leading, trailing and
 * repeated spaces are dropped.
 */
#include "platform/aviso.h"

std::string quebrar_linhas(std::string_view texto, std::size_t largura)
{
    std::string r;
    std::size_t coluna = 0;
    while (!texto.empty()) {
        const std::size_t espaco = texto.find(' ');
        std::string_view palavra = texto.substr(0, espaco);
        texto.remove_prefix(espaco == texto.npos ? texto.size() : espaco + 1);
        if (palavra.empty())
            continue;
        // A line is never left empty, so a long word starts on a fresh one.
        if (coluna > 0 && coluna + 1 + palavra.size() > largura) {
            r += '\n';
            coluna = 0;
        } else if (coluna > 0) {
            r += ' ';
            ++coluna;
        }
        // Only a word longer than a whole line enters, with coluna at 0: at largura 5, "abcdefgh"
        // becomes "abcde" and "fgh". largura must be at least 1, or the word never shrinks.
        while (palavra.size() > largura - coluna) {
            r.append(palavra.substr(0, largura - coluna));
            r += '\n';
            palavra.remove_prefix(largura - coluna);
            coluna = 0;
        }
        r.append(palavra);
        coluna += palavra.size();
    }
    return r;
}
