#include "race_screen/quadro_de_recordes.h"

#include <algorithm>

#include "platform/texto.h"
#include "race_rules/curso.h"
#include "race_screen/tela.h"
#include "settings/idioma.h"

namespace {

// The letters are all one width: columns by spaces. `n` right-aligned in
// `largura` characters.
std::string coluna(const std::string& n, std::size_t largura)
{
    return std::string(largura > n.size() ? largura - n.size() : 0, ' ') + n;
}

} // namespace

std::vector<std::string> linhas_dos_recordes(const Recordes& r, bool ingles)
{
    const auto n = [](int v) { return std::to_string(v); };
    std::vector<std::string> linhas;
    bool contra = false;
    for (int nivel = 1; nivel < niveis_de_recorde; ++nivel) {
        const Recordes::Nivel& v = r.niveis[nivel];
        if (v.ganhas + v.perdidas + v.empates == 0)
            continue;
        if (!contra)
            linhas.push_back(ingles ? "LEVEL         WON     LOST    DRAWN"
                                    : "N\u00cdVEL    VIT\u00d3RIAS DERROTAS  EMPATES");
        contra = true;
        linhas.push_back((ingles ? "LEVEL " : "N\u00cdVEL ") + n(nivel) + "  " + coluna(n(v.ganhas), 9) +
                         coluna(n(v.perdidas), 9) + coluna(n(v.empates), 9));
    }
    const Recordes::Nivel& dois = r.niveis[0];
    if (dois.ganhas + dois.perdidas + dois.empates > 0) {
        linhas.push_back(ingles ? "TWO PLAYERS" : "DOIS JOGADORES");
        linhas.push_back(ingles ? "PLAYER 1 " + n(dois.ganhas) + "  PLAYER 2 " + n(dois.perdidas) +
                                      "  DRAWN " + n(dois.empates)
                                : "JOGADOR 1 " + n(dois.ganhas) + "  JOGADOR 2 " + n(dois.perdidas) +
                                      "  EMPATES " + n(dois.empates));
    }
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
    if (cursos > 0) {
        linhas.push_back(ingles ? "COURSES RACED: " + n(cursos) : "PERCURSOS: " + n(cursos));
        linhas.push_back(ingles ? "BEST: " + n(melhor) + " OF " + n(total_de_portas) +
                                      " GATES, COURSE " + n(onde)
                                : "RECORDE: " + n(melhor) + " DE " + n(total_de_portas) +
                                      " PORTAS, PERCURSO " + n(onde));
    }
    if (r.automatico)
        linhas.push_back(ingles ? "THE ADAPTING COMPUTER: LEVEL " + n(r.automatico)
                                : "O COMPUTADOR QUE SE AJUSTA: N\u00cdVEL " + n(r.automatico));
    if (linhas.empty())
        linhas.push_back(ingles ? "NO RACE YET" : "NENHUMA REGATA AINDA");
    return linhas;
}

namespace {

// The writing of the screen open now, on the mask colour.
BITMAP* escrito = nullptr;

} // namespace

void desenhar_recordes(BITMAP* buffer, bool primeira)
{
    if (primeira || !escrito) {
        if (escrito)
            destroy_bitmap(escrito);
        escrito = nullptr;
        // The glyph sheet, as the race's screen loads it (a bad one ends the
        // game as a bad picture does).
        if (!letras_carregadas())
            carregar_letras();
        const std::vector<std::string> linhas = linhas_dos_recordes(recordes_para_mostrar(), em_ingles());
        const int passo = altura_do_texto(2) + 6;
        escrito = create_bitmap_ex(bitmap_color_depth(buffer), 680,
                                   std::max(1, static_cast<int>(linhas.size()) * passo));
        if (!escrito)
            return;
        clear_to_color(escrito, bitmap_mask_color(escrito));
        const int branco = makecol_depth(bitmap_color_depth(buffer), 230, 236, 246);
        for (std::size_t i = 0; i < linhas.size(); ++i)
            escrever(escrito, linhas[i], 0, static_cast<int>(i) * passo, branco, 2);
    }
    if (escrito)
        masked_blit(escrito, buffer, 0, 0, 80, 180, escrito->w, escrito->h);
}
