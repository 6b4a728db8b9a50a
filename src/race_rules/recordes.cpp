/*
 * Holds the counts and best results in memory and turns them into text and back. The vectors stay
 * in the order courses were first added, so the front entry is the oldest and is the one dropped
 * at the bound; the text keeps that order too. Reading fills a fresh `Recordes` line by line and
 * hands it over only when the whole text has passed, while writing puts out lines that obey the
 * same rules the reader checks.
 */
#include "race_rules/recordes.h"

#include <algorithm>

#include "race_rules/curso.h"
#include "race_rules/fantasma.h"
#include "race_rules/linha_de_texto.h"

namespace {

constexpr std::string_view primeira_linha = "barcos records 3";
constexpr std::string_view linha_da_versao_2 = "barcos records 2";
constexpr std::string_view linha_da_versao_1 = "barcos records 1";
// Version 1's levels 0 to 3 as today's.
constexpr int niveis_da_versao_1[] = {0, 1, 3, 5};
// The reader skips the first line by the length of `primeira_linha`, whichever version it found.
static_assert(primeira_linha.size() == linha_da_versao_1.size());

} // namespace

// `nivel` indexes the array unchecked, so it must be from 0 to niveis_de_recorde - 1. A best of no
// gates and a course never raced both give 0.
int Recordes::melhor(int nivel, int curso) const
{
    for (const auto& [c, g] : niveis[nivel].melhores)
        if (c == curso)
            return g;
    return 0;
}

// The pointer goes into `fantasmas`, so it must not be kept across a call of anotar_sozinho, which
// may add or erase entries.
const Recordes::Corrida* Recordes::melhor_sozinho(int curso) const
{
    for (const Corrida& c : fantasmas)
        if (c.curso == curso)
            return &c;
    return nullptr;
}

bool Recordes::anotar_sozinho(int curso, int portas, int pontos)
{
    for (Corrida& c : fantasmas)
        if (c.curso == curso) {
            if (!melhor_que(portas, pontos, c.portas, c.pontos))
                return false;
            // Overwritten in place: a course sailed again keeps its age and does not become the
            // newest.
            c = {curso, portas, pontos};
            return true;
        }
    if (fantasmas.size() >= max_cursos_por_nivel)
        fantasmas.erase(fantasmas.begin());
    fantasmas.push_back({curso, portas, pontos});
    return true;
}

void Recordes::anotar_serie(int nivel, int resultado)
{
    int& n = niveis[nivel].series[resultado > 0 ? 0 : resultado < 0 ? 1 : 2];
    if (n < max_contagem)
        ++n;
}

void Recordes::anotar(int nivel, int curso, int portas, int resultado)
{
    Nivel& n = niveis[nivel];
    int& contagem = resultado > 0 ? n.ganhas : resultado < 0 ? n.perdidas : n.empates;
    // A count at the bound stays there, but the course's best below is still updated.
    if (contagem < max_contagem)
        ++contagem;
    auto i = std::find_if(n.melhores.begin(), n.melhores.end(),
                          [&](const auto& m) { return m.first == curso; });
    if (i != n.melhores.end()) {
        i->second = std::max(i->second, portas);
        return;
    }
    if (n.melhores.size() >= max_cursos_por_nivel)
        n.melhores.erase(n.melhores.begin());
    n.melhores.emplace_back(curso, portas);
}

LeituraDosRecordes ler_recordes(std::string_view texto, Recordes& r)
{
    // The character after the line must be a newline or the end, so that "barcos records 30" does
    // not pass for version 3.
    auto comeca = [&](std::string_view linha) {
        return texto.starts_with(linha) &&
               (texto.size() == linha.size() || texto[linha.size()] == '\n');
    };
    const bool versao_1 = comeca(linha_da_versao_1);
    const bool versao_3 = comeca(primeira_linha);
    if (!versao_1 && !versao_3 && !comeca(linha_da_versao_2))
        return LeituraDosRecordes::ALHEIO;
    // Version 1 numbers its levels 0 to 3 and nivel_lido maps them after the range check: its
    // "level 2" is stored as level 3.
    const int maior = versao_1 ? 3 : niveis_de_recorde - 1;
    auto nivel_lido = [&](std::string_view t, int& nivel) {
        if (!numero(t, 0, maior, nivel))
            return false;
        if (versao_1)
            nivel = niveis_da_versao_1[nivel];
        return true;
    };
    // `comeca` has matched, so the text is not empty and back() may be called. The closing newline
    // shows a file cut short in its last line, and means that the find in the loop always
    // succeeds.
    if (texto.size() > max_tamanho_dos_recordes || texto.back() != '\n')
        return LeituraDosRecordes::DANIFICADO;
    Recordes novo;
    int ultimo_nivel = -1;
    std::size_t i = primeira_linha.size() + 1;
    while (i < texto.size()) {
        const std::size_t f = texto.find('\n', i);
        const auto p = palavras(texto.substr(i, f - i));
        i = f + 1;
        int nivel = 0, a = 0, b = 0, c = 0;
        // Each form is tried in turn, and a failed try may leave values in `nivel`, `a`, `b` and
        // `c`; the next form reads its own again before using them. `ultimo_nivel` starts at -1 so
        // that level 0 can come first.
        if (p.size() == 8 && p[0] == "level" && p[2] == "won" && p[4] == "lost" &&
            p[6] == "drawn" && nivel_lido(p[1], nivel) &&
            numero(p[3], 0, max_contagem, a) && numero(p[5], 0, max_contagem, b) &&
            numero(p[7], 0, max_contagem, c) && nivel > ultimo_nivel) {
            // Levels once each, in order.
            ultimo_nivel = nivel;
            novo.niveis[nivel].ganhas = a;
            novo.niveis[nivel].perdidas = b;
            novo.niveis[nivel].empates = c;
            continue;
        }
        // A course given twice at one level, or one course more than the bound, makes the file
        // damaged rather than being dropped.
        if (p.size() == 4 && p[0] == "best" && nivel_lido(p[1], nivel) &&
            numero(p[2], menor_curso, maior_curso, a) && numero(p[3], 0, total_de_portas, b) &&
            std::none_of(novo.niveis[nivel].melhores.begin(), novo.niveis[nivel].melhores.end(),
                         [&](const auto& m) { return m.first == a; }) &&
            novo.niveis[nivel].melhores.size() < max_cursos_por_nivel) {
            novo.niveis[nivel].melhores.emplace_back(a, b);
            continue;
        }
        if (versao_3 && p.size() == 8 && p[0] == "series" && p[2] == "won" && p[4] == "lost" &&
            p[6] == "drawn" && nivel_lido(p[1], nivel) && numero(p[3], 0, max_contagem, a) &&
            numero(p[5], 0, max_contagem, b) && numero(p[7], 0, max_contagem, c) &&
            novo.niveis[nivel].series[0] + novo.niveis[nivel].series[1] + novo.niveis[nivel].series[2] == 0) {
            novo.niveis[nivel].series[0] = a;
            novo.niveis[nivel].series[1] = b;
            novo.niveis[nivel].series[2] = c;
            continue;
        }
        // The points go up to 100 for each gate of the course, the most precisao_na_porta gives.
        if (versao_3 && p.size() == 4 && p[0] == "ghost" && numero(p[1], menor_curso, maior_curso, a) &&
            numero(p[2], 0, total_de_portas, b) && numero(p[3], 0, 100 * total_de_portas, c) &&
            !novo.melhor_sozinho(a) && novo.fantasmas.size() < max_cursos_por_nivel) {
            novo.fantasmas.push_back({a, b, c});
            continue;
        }
        // 0 stands for no such line yet, so the level starts at 1 and a second "auto" line is
        // refused.
        if (!versao_1 && p.size() == 2 && p[0] == "auto" && !novo.automatico &&
            numero(p[1], 1, niveis_de_recorde - 1, a)) {
            novo.automatico = a;
            continue;
        }
        // Reached by any line that no form took, an empty one included, and by a "series" or
        // "ghost" line in a file older than version 3.
        return LeituraDosRecordes::DANIFICADO;
    }
    r = std::move(novo);
    return LeituraDosRecordes::CERTO;
}

std::string escrever_recordes(const Recordes& r)
{
    std::string t(primeira_linha);
    t += '\n';
    for (int n = 0; n < niveis_de_recorde; ++n) {
        const Recordes::Nivel& v = r.niveis[n];
        // A level with only a series or a best still gets its line, with zeros: a lone best of 4
        // gates on course 7 at level 2 gives "level 2 won 0 lost 0 drawn 0" and later "best 2 7
        // 4".
        if (v == Recordes::Nivel{})
            continue;
        t += "level " + std::to_string(n) + " won " + std::to_string(v.ganhas) + " lost " +
             std::to_string(v.perdidas) + " drawn " + std::to_string(v.empates) + "\n";
    }
    for (int n = 0; n < niveis_de_recorde; ++n) {
        const int* s = r.niveis[n].series;
        if (s[0] + s[1] + s[2])
            t += "series " + std::to_string(n) + " won " + std::to_string(s[0]) + " lost " +
                 std::to_string(s[1]) + " drawn " + std::to_string(s[2]) + "\n";
    }
    for (int n = 0; n < niveis_de_recorde; ++n)
        for (const auto& [c, g] : r.niveis[n].melhores)
            t += "best " + std::to_string(n) + " " + std::to_string(c) + " " + std::to_string(g) + "\n";
    if (r.automatico)
        t += "auto " + std::to_string(r.automatico) + "\n";
    for (const Recordes::Corrida& c : r.fantasmas)
        t += "ghost " + std::to_string(c.curso) + " " + std::to_string(c.portas) + " " +
             std::to_string(c.pontos) + "\n";
    return t;
}
