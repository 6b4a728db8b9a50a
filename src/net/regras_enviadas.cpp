/*
 * Packs the host's rule switches into one line of words and, on the joining machine, sets the same
 * options from such a line. Both functions share the spelling of the words, so a word changed in
 * one must change in the other.
 */
#include "net/regras_enviadas.h"

#include <sstream>

#include "race_rules/curso.h"

std::string regras_enviadas(const Opcoes& o)
{
    std::string r;
    if (o.giro_centrado)
        r += "turn ";
    if (o.ponteiro_ao_mover)
        r += "ptr ";
    if (o.esc_uma_vez)
        r += "esc ";
    if (o.regata)
        r += "race=" + std::to_string(o.curso);
    // Series goes only with a race, and brings its own leading space because the race word ends
    // without one: "race=3 series=5".
    if (o.regata && o.serie)
        r += " series=" + std::to_string(o.serie);
    return r;
}

void usar_regras_enviadas(const std::string& r, Opcoes& o)
{
    // Everything is cleared first, so a rule the text leaves out ends up off whatever this machine
    // had set.
    o.giro_centrado = o.ponteiro_ao_mover = o.esc_uma_vez = o.regata = false;
    o.curso = o.serie = 0;
    std::istringstream palavras(r);
    for (std::string p; palavras >> p;) {
        if (p == "turn")
            o.giro_centrado = true;
        else if (p == "ptr")
            o.ponteiro_ao_mover = true;
        else if (p == "esc")
            o.esc_uma_vez = true;
        else if (p == "series=3" || p == "series=5")
            o.serie = p.back() - '0';
        else if (p.rfind("race=", 0) == 0) {
            // At most six digits: nothing a stranger writes overflows.
            int curso = 0;
            const std::string n = p.substr(5);
            const bool numero = !n.empty() && n.size() <= 6 &&
                                n.find_first_not_of("0123456789") == std::string::npos;
            // std::stoi throws on text without digits or out of range, hence the test before it; a
            // failed test leaves 0.
            if (numero)
                curso = std::stoi(n);
            o.regata = true;
            o.curso = curso >= menor_curso && curso <= maior_curso ? curso : menor_curso;
        }
    }
}
