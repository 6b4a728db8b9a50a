#include "race_rules/fantasma.h"

#include <charconv>

#include "race_rules/curso.h"

namespace {

constexpr std::string_view comeco = "barcos ghost ";

// A line of words split by single spaces, numbers of digits only.
struct Linha {
    std::string_view resto;
    bool palavra(std::string_view& p)
    {
        if (resto.empty())
            return false;
        const std::size_t f = std::min(resto.find(' '), resto.size());
        p = resto.substr(0, f);
        resto = f < resto.size() ? resto.substr(f + 1) : std::string_view{};
        return !p.empty();
    }
    bool numero(long long maximo, long long& n)
    {
        std::string_view p;
        if (!palavra(p) || p.size() > 10 || p.find_first_not_of("0123456789") != p.npos)
            return false;
        std::from_chars(p.data(), p.data() + p.size(), n);
        return n <= maximo;
    }
};

} // namespace

LeituraDoFantasma ler_fantasma(std::string_view texto, Fantasma& f, int& versao)
{
    if (!texto.starts_with(comeco))
        return LeituraDoFantasma::ALHEIO;
    if (texto.size() > max_tamanho_do_fantasma || texto.back() != '\n')
        return LeituraDoFantasma::DANIFICADO;
    std::size_t i = 0;
    auto proxima = [&](Linha& l) {
        if (i >= texto.size())
            return false;
        const std::size_t fim = texto.find('\n', i);
        l.resto = texto.substr(i, fim - i);
        i = fim + 1;
        // Words split by single spaces, none at either end.
        return !l.resto.empty() && l.resto.front() != ' ' && l.resto.back() != ' ' &&
               l.resto.find("  ") == l.resto.npos;
    };
    Linha l;
    if (!proxima(l))
        return LeituraDoFantasma::DANIFICADO;
    l.resto.remove_prefix(comeco.size());
    long long v = 0;
    if (!l.numero(999999, v) || !l.resto.empty())
        return LeituraDoFantasma::DANIFICADO;
    versao = static_cast<int>(v);
    if (versao != versao_do_fantasma)
        return LeituraDoFantasma::OUTRA_VERSAO;

    Fantasma novo;
    long long curso = 0, portas = 0, pontos = 0, passadas = 0;
    std::string_view p, giro;
    auto campo = [&](std::string_view nome) {
        return proxima(l) && l.palavra(p) && p == nome;
    };
    if (!campo("course") || !l.numero(maior_curso, curso) || curso < menor_curso || !l.resto.empty() ||
        !campo("turns") || !l.palavra(giro) || (giro != "centred" && giro != "edge") || !l.resto.empty() ||
        !campo("score") || !l.numero(total_de_portas, portas) || !l.numero(100 * total_de_portas, pontos) ||
        !l.resto.empty() || !campo("passes") || !l.numero(max_passadas_do_fantasma, passadas) ||
        !l.resto.empty())
        return LeituraDoFantasma::DANIFICADO;
    novo.curso = static_cast<int>(curso);
    novo.centrado = giro == "centred";
    novo.portas = static_cast<int>(portas);
    novo.pontos = static_cast<int>(pontos);
    novo.lances.reserve(static_cast<std::size_t>(passadas));
    while (i < texto.size()) {
        if (!proxima(l))
            return LeituraDoFantasma::DANIFICADO;
        long long lance = 0, vezes = 0;
        if (!l.numero(15, lance) || !l.numero(passadas, vezes) || vezes == 0 || !l.resto.empty() ||
            static_cast<long long>(novo.lances.size()) + vezes > passadas)
            return LeituraDoFantasma::DANIFICADO;
        novo.lances.insert(novo.lances.end(), static_cast<std::size_t>(vezes),
                           static_cast<std::uint8_t>(lance));
    }
    if (static_cast<long long>(novo.lances.size()) != passadas)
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
    for (std::size_t i = 0; i < f.lances.size();) {
        std::size_t j = i;
        while (j < f.lances.size() && f.lances[j] == f.lances[i])
            ++j;
        t += std::to_string(f.lances[i]) + " " + std::to_string(j - i) + "\n";
        i = j;
    }
    return t;
}
