/*
 * Turns a ghost's text into a Fantasma and back, storing the commands as runs of equal values. The
 * reader goes through the text once, line by line, and stops at the first broken rule. It fills a
 * local Fantasma and moves it to the caller's only after the last check, so a failed read leaves
 * `f` as it was.
 */
#include "race_rules/fantasma.h"

#include "race_rules/curso.h"
#include "race_rules/linha_de_texto.h"

namespace {

constexpr std::string_view comeco = "barcos ghost ";

} // namespace

LeituraDoFantasma ler_fantasma(std::string_view texto, Fantasma& f, int& versao)
{
    if (!texto.starts_with(comeco))
        return LeituraDoFantasma::ALHEIO;
    // The closing newline matters below: with it, the search for a line's end always finds one.
    if (texto.size() > max_tamanho_do_fantasma || texto.back() != '\n')
        return LeituraDoFantasma::DANIFICADO;
    std::size_t i = 0;
    std::vector<std::string_view> p;
    // The next line's words: true when it has `n`, the first `nome` when given.
    const auto linha = [&](std::size_t n, std::string_view nome = {}) {
        if (i >= texto.size())
            return false;
        const std::size_t fim = texto.find('\n', i);
        p = palavras(texto.substr(i, fim - i));
        i = fim + 1;
        return p.size() == n && (nome.empty() || p[0] == nome);
    };
    if (!linha(3) || !numero(p[2], 0, 999999, versao))
        return LeituraDoFantasma::DANIFICADO;
    // Checked before the remaining lines, so that another version's differing layout is not
    // reported as damage.
    if (versao != versao_do_fantasma)
        return LeituraDoFantasma::OUTRA_VERSAO;

    Fantasma novo;
    int passadas = 0;
    if (!linha(2, "course") || !numero(p[1], menor_curso, maior_curso, novo.curso) || !linha(2, "turns") ||
        (p[1] != "centred" && p[1] != "edge"))
        return LeituraDoFantasma::DANIFICADO;
    novo.centrado = p[1] == "centred";
    if (!linha(3, "score") || !numero(p[1], 0, total_de_portas, novo.portas) ||
        !numero(p[2], 0, 100 * total_de_portas, novo.pontos) || !linha(2, "passes") ||
        !numero(p[1], 0, static_cast<int>(max_passadas_do_fantasma), passadas))
        return LeituraDoFantasma::DANIFICADO;
    // The count was bounded above, so a false one cannot reserve more than
    // max_passadas_do_fantasma bytes.
    novo.lances.reserve(static_cast<std::size_t>(passadas));
    // Runs of passes alike, each at least one pass, as many as said.
    while (i < texto.size()) {
        int lance = 0, vezes = 0;
        // The upper limit is what is left: with 633 passes announced and 600 read, a run may be 33
        // long at most.
        if (!linha(2) || !numero(p[0], 0, 15, lance) ||
            !numero(p[1], 1, passadas - static_cast<int>(novo.lances.size()), vezes))
            return LeituraDoFantasma::DANIFICADO;
        novo.lances.insert(novo.lances.end(), static_cast<std::size_t>(vezes), static_cast<std::uint8_t>(lance));
    }
    // Catches runs that add up to too few; with 0 passes, no run lines is right.
    if (static_cast<int>(novo.lances.size()) != passadas)
        return LeituraDoFantasma::DANIFICADO;
    f = std::move(novo);
    return LeituraDoFantasma::CERTO;
}

std::string escrever_fantasma(const Fantasma& f)
{
    std::string t = std::string(comeco) + std::to_string(versao_do_fantasma) + "\ncourse " +
                    std::to_string(f.curso) + "\nturns " + (f.centrado ? "centred" : "edge") +
                    "\nscore " + std::to_string(f.portas) + " " + std::to_string(f.pontos) +
                    "\npasses " + std::to_string(f.lances.size()) + "\n";
    // Commands 0, 0, 1 become "0 2" and "1 1". The inner loop always takes at least one pass, so
    // `i` advances.
    for (std::size_t i = 0; i < f.lances.size();) {
        std::size_t j = i;
        while (j < f.lances.size() && f.lances[j] == f.lances[i])
            ++j;
        t += std::to_string(f.lances[i]) + " " + std::to_string(j - i) + "\n";
        i = j;
    }
    return t;
}
