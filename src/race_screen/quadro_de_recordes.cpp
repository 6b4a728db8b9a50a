/*
 * Turns the records into lines of text and shows them over the records board. The lines are built
 * section by section, and a section with nothing to tell is left out. The drawing function writes
 * them into a picture kept in the caller's memory when the screen opens, then copies that picture
 * in each pass. A change in the records thus shows the next time the screen opens.
 */
#include "race_screen/quadro_de_recordes.h"

#include <algorithm>

#include "platform/texto.h"
#include "race_rules/curso.h"
#include "race_rules/fantasma.h"
#include "race_screen/tela_da_regata.h"
#include "settings/idioma.h"
#include "loop/contexto.h"

namespace {

// The letters are all one width: columns by spaces. `n` right-aligned in
// `largura` characters.
std::string coluna(const std::string& n, std::size_t largura)
{
    // "12" in 9 characters gets seven spaces before it. The sizes are unsigned, so the comparison
    // must come before the subtraction; a number too long for its column is written whole.
    return std::string(largura > n.size() ? largura - n.size() : 0, ' ') + n;
}

} // namespace

std::vector<std::string> linhas_dos_recordes(const Recordes& r, bool ingles)
{
    const auto n = [](int v) { return std::to_string(v); };
    std::vector<std::string> linhas;
    bool contra = false;
    // Starts at 1, since place 0 holds the races between two people.
    for (int nivel = 1; nivel < niveis_de_recorde; ++nivel) {
        const Recordes::Nivel& v = r.niveis[nivel];
        if (v.ganhas + v.perdidas + v.empates == 0)
            continue;
        // The heading waits for the first level with a race, so that it never stands over an empty
        // table.
        if (!contra)
            linhas.push_back(ingles ? "LEVEL         WON     LOST    DRAWN"
                                    : "N\u00cdVEL    VIT\u00d3RIAS DERROTAS  EMPATES");
        contra = true;
        linhas.push_back((ingles ? "LEVEL " : "N\u00cdVEL ") + n(nivel) + "  " + coluna(n(v.ganhas), 9) +
                         coluna(n(v.perdidas), 9) + coluna(n(v.empates), 9));
    }
    // Two people's races, by player 1.
    const Recordes::Nivel& dois = r.niveis[0];
    // In place 0 a race won is player 1's and a race lost is player 2's.
    if (dois.ganhas + dois.perdidas + dois.empates > 0)
        linhas.push_back(ingles ? "PLAYER 1 " + n(dois.ganhas) + "  PLAYER 2 " + n(dois.perdidas) +
                                      "  DRAWN " + n(dois.empates)
                                : "JOGADOR 1 " + n(dois.ganhas) + "  JOGADOR 2 " + n(dois.perdidas) +
                                      "  EMPATES " + n(dois.empates));
    // The best course of all: the most gates a person took, the first
    // course to see them.
    int cursos = 0, melhor = -1, onde = 0;
    for (const Recordes::Nivel& v : r.niveis)
        for (const auto& [curso, portas] : v.melhores) {
            ++cursos;
            if (portas > melhor) {
                melhor = portas;
                onde = curso;
            }
        }
    if (cursos > 0)
        linhas.push_back(ingles ? "BEST " + n(melhor) + "/" + n(total_de_portas) + " ON COURSE " + n(onde) +
                                      " (OF " + n(cursos) + ")"
                                : "RECORDE " + n(melhor) + "/" + n(total_de_portas) + " NO PERC. " + n(onde) +
                                      " (DE " + n(cursos) + ")");
    // The series against the computer, all levels together.
    int series[3] = {0, 0, 0};
    // Won, lost and drawn are added up apart: 2 won at level 1 and 1 won at level 3 show as 3.
    for (int nivel = 1; nivel < niveis_de_recorde; ++nivel)
        for (int i = 0; i < 3; ++i)
            series[i] += r.niveis[nivel].series[i];
    if (series[0] + series[1] + series[2] > 0)
        linhas.push_back(ingles ? "SERIES WON " + n(series[0]) + " LOST " + n(series[1]) + " DRAWN " + n(series[2])
                                : "S\u00c9RIES: " + n(series[0]) + " VIT " + n(series[1]) + " DER " +
                                      n(series[2]) + " EMP");
    // The best two runs alone, by gates then points.
    std::vector<Recordes::Corrida> sozinho = r.fantasmas;
    std::stable_sort(sozinho.begin(), sozinho.end(), [](const auto& a, const auto& b) {
        return melhor_que(a.portas, a.pontos, b.portas, b.pontos);
    });
    if (!sozinho.empty())
        linhas.push_back(ingles ? "BEST RUNS ALONE" : "MELHORES CORRIDAS SOZINHO");
    for (std::size_t i = 0; i < sozinho.size() && i < 2; ++i) {
        const Recordes::Corrida& c = sozinho[i];
        linhas.push_back(ingles ? "COURSE " + n(c.curso) + ": " + n(c.portas) + " GATES " + n(c.pontos) + " POINTS"
                                : "PERCURSO " + n(c.curso) + ": " + n(c.portas) + " PORTAS " + n(c.pontos) +
                                      " PTS");
    }
    // Level 0 means there is no adapting level to tell.
    if (r.automatico)
        linhas.push_back(ingles ? "THE ADAPTING COMPUTER: LEVEL " + n(r.automatico)
                                : "O COMPUTADOR QUE SE AJUSTA: N\u00cdVEL " + n(r.automatico));
    // There is thus at least one line, and the screen is never blank.
    if (linhas.empty())
        linhas.push_back(ingles ? "NO RACE YET" : "NENHUMA REGATA AINDA");
    return linhas;
}

void desenhar_recordes(MemoriaDasRegatas& m, BITMAP* buffer, bool primeira)
{
    // A reference to the pointer, so that the new picture is stored in `m` and lives on to the
    // next pass.
    BITMAP*& escrito = m.quadro;
    if (primeira || !escrito) {
        if (escrito)
            destroy_bitmap(escrito);
        // Cleared at once, so that `m` holds no freed picture if the new one cannot be made.
        escrito = nullptr;
        // The glyph sheet, as the race's screen loads it (a bad one ends the
        // game as a bad picture does).
        if (!letras_carregadas())
            carregar_letras();
        const std::vector<std::string> linhas = linhas_dos_recordes(recordes_para_mostrar(m), em_ingles(opcoes()));
        // Lines 30 pixels apart, closer when there are many: the board
        // ends at 505.
        const int n = static_cast<int>(linhas.size());
        // The last line's top is n - 1 steps down, and its own height is taken off the room first.
        // With letters 24 high, 11 lines stand min(30, 301 / 10) = 30 apart and 12 lines min(30,
        // 301 / 11) = 27. A single line is kept out of the division by zero.
        const int passo = n > 1 ? std::min(altura_do_texto(2) + 6, (505 - 180 - altura_do_texto(2)) / (n - 1))
                                : altura_do_texto(2);
        escrito = create_bitmap_ex(bitmap_color_depth(buffer), 680,
                                   std::max(1, n * passo + altura_do_texto(2)));
        // With no picture this pass shows no lines, and the next one tries again.
        if (!escrito)
            return;
        // Only the letters cover the board when the picture is copied with its mask.
        clear_to_color(escrito, bitmap_mask_color(escrito));
        const int branco = makecol_depth(bitmap_color_depth(buffer), 230, 236, 246);
        for (std::size_t i = 0; i < linhas.size(); ++i)
            escrever(escrito, linhas[i], 0, static_cast<int>(i) * passo, branco, 2);
    }
    if (escrito)
        masked_blit(escrito, buffer, 0, 0, 80, 180, escrito->w, escrito->h);
}
