/*
 * Plays races one after another until the loop is left. Each pass draws the sea, buoys, boats and
 * scores into the buffer, shows it, and only then advances the race by one step. The step that
 * finishes a race also prints and records it, and from then on a result panel covers the scene
 * until Enter starts the next course. Words, digits and buoys are masked copies from one sheet,
 * loaded for the length of the run. The Regata is the caller's, which is how a later game knows
 * the course it left.
 */
#include "loop/regata.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Cenario.h"
#include "Personagem.h"
#include "loop/passos.h"
#include "platform/imagens.h"
#include "race/arquivo_de_recordes.h"
#include "race/folha.h"
#include "race/passo.h"
#include "race/resultado.h"
#include "sessions/estado.h"
#include "settings/opcoes.h"

namespace {

// The records of this run, for the result screen when the file is not kept.
Recordes desta_vez;

// The words as far as their ink goes: most of a word's rectangle is mask,
// which a masked copy still has to look at.
Recorte palavras[folha::total_de_palavras];
Recorte largada_dita;

// Narrows a rectangle to the columns that hold ink; its top and height stay as they are. A
// rectangle that is all mask comes back whole.
Recorte aparar(BITMAP* folha, Recorte r)
{
    const int mascara = bitmap_mask_color(folha);
    // The bounds start crossed, so that the first ink pixel sets both: for x = 10 and l = 20 they
    // begin at 30 and 9. If they are still crossed at the end, no ink was found.
    int x0 = r.x + r.l, x1 = r.x - 1;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.l; ++x)
            if (getpixel(folha, x, y) != mascara) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    return x1 < x0 ? r : Recorte{static_cast<short>(x0), r.y, static_cast<short>(x1 - x0 + 1), r.h};
}

void recorte(BITMAP* folha, BITMAP* buffer, const Recorte& r, int x, int y)
{
    masked_blit(folha, buffer, r.x, r.y, x, y, r.l, r.h);
}

// Digits and '.', 's', '/' in the ink, from x (alinhar 0), centred on x (1)
// or ending at x (2).
void numero(BITMAP* folha, BITMAP* buffer, int tinta, const std::string& texto, int x, int y,
            int alinhar)
{
    const int largura = static_cast<int>(texto.size()) * folha::l_digito;
    // Moves left by nothing, half the width or the whole width for alinhar 0, 1 and 2.
    x -= alinhar * largura / 2;
    for (const char c : texto) {
        // The text may hold only digits and the three signs tested here, because everything else
        // is taken as a digit by its distance from '0'.
        const int d = c == '.' ? folha::ponto : c == 's' ? folha::segundos
                      : c == '/' ? folha::barra : c - '0';
        recorte(folha, buffer, folha::digito(tinta, d), x, y);
        x += folha::l_digito;
    }
}

void palavra(BITMAP* folha, BITMAP* buffer, folha::Palavra p, int meio_x, int y)
{
    const Recorte& r = palavras[p];
    // Centres the word by its full rectangle, then adds the columns trimmed from its left, so
    // trimming does not shift it. A word 100 wide with 8 columns cut, centred on 400, is copied to
    // 400 - 50 + 8 = 358.
    recorte(folha, buffer, r, meio_x - folha::palavra(p).l / 2 + (r.x - folha::palavra(p).x), y);
}

std::string tempo(const Regata& r)
{
    // The time comes in tenths of a second: 1234 is written as 123.4s.
    const int t = decimos(r, opcoes().ritmo_da_regata);
    return std::to_string(t / 10) + "." + std::to_string(t % 10) + "s";
}

void boias(BITMAP* folha, BITMAP* buffer, const Regata& r)
{
    for (int i = 0; i < total_de_portas; ++i)
        if (porta_na_tela(r, i))
            for (int lado = 0; lado < 2; ++lado) {
                const Caixa b = boia(r, i, lado);
                recorte(folha, buffer, folha::boia(r.dono[i]), b.x, b.y);
            }
}

void placar(BITMAP* folha, BITMAP* buffer, const Regata& r)
{
    palavra(folha, buffer, folha::JOGADOR_1, 168, 4);
    numero(folha, buffer, 1, std::to_string(r.portas_tomadas[0]), 168, 28, 1);
    palavra(folha, buffer, folha::JOGADOR_2, 632, 4);
    numero(folha, buffer, 2, std::to_string(r.portas_tomadas[1]), 632, 28, 1);
    numero(folha, buffer, 0, tempo(r), 400, 4, 1);
    palavra(folha, buffer, folha::FALTAM, 400, 50);
    numero(folha, buffer, 0, std::to_string(portas_restantes(r)), 400, 76, 1);
    if (r.contagem > 0) {
        // Each picture lasts 200 counts: 600 to 401 give picture 0, 400 to 201 picture 1, and 200
        // to 1 picture 2. A count above 600 would give a negative index. Picture 3 is the one
        // trimmed into largada_dita.
        const Recorte c = folha::contagem(2 - (r.contagem - 1) / 200);
        recorte(folha, buffer, c, 400 - c.l / 2, 216);
    } else if (r.passadas < 200) {
        recorte(folha, buffer, largada_dita, 400 - largada_dita.l / 2, 216);
    }
}

void resultado(BITMAP* folha, BITMAP* buffer, const Regata& r, int melhor)
{
    rectfill(buffer, 150, 120, 649, 479, makecol(10, 22, 50));
    rect(buffer, 152, 122, 647, 477, makecol(170, 196, 228));
    const int v = vencedor(r);
    palavra(folha, buffer, v == 1 ? folha::VENCE_1 : v == 2 ? folha::VENCE_2 : folha::EMPATE, 400,
            136);
    palavra(folha, buffer, folha::JOGADOR_1, 290, 180);
    numero(folha, buffer, 1, std::to_string(r.portas_tomadas[0]), 290, 206, 1);
    palavra(folha, buffer, folha::JOGADOR_2, 510, 180);
    numero(folha, buffer, 2, std::to_string(r.portas_tomadas[1]), 510, 206, 1);
    palavra(folha, buffer, folha::TEMPO, 290, 258);
    numero(folha, buffer, 0, tempo(r), 290, 284, 1);
    palavra(folha, buffer, folha::CURSO, 510, 258);
    numero(folha, buffer, 0, std::to_string(r.curso), 510, 284, 1);
    palavra(folha, buffer, folha::RECORDE, 400, 336);
    numero(folha, buffer, 0, std::to_string(melhor) + "/" + std::to_string(total_de_portas), 400,
           362, 1);
    palavra(folha, buffer, folha::TECLAS, 400, 436);
}

// The finished race: its line, its records, and the best on its course.
int anotar(const Regata& r)
{
    std::printf("%s\n", linha_do_resultado(r, opcoes().ritmo_da_regata).c_str());
    // The game goes on after this line, so without the flush a reader on a pipe could wait long
    // for it.
    std::fflush(stdout);
    const int* c = opcoes().computador;
    const int portas = std::max(r.portas_tomadas[0], r.portas_tomadas[1]);
    // Against one computer the records count the person's results at its
    // level; two people count at level 0; two computers are not counted.
    if (c[0] && c[1])
        return std::max(desta_vez.melhor(0, r.curso), portas);
    // At least one of the two is 0 here, so the sum is the level of the one computer, or 0 for two
    // people.
    const int nivel = c[0] + c[1];
    // With two people this is player 1, so their wins and losses are counted from that side.
    const int pessoa = c[0] ? 2 : 1;
    const int v = vencedor(r);
    const int res = v == 0 ? 0 : v == pessoa ? 1 : -1;
    // Noted in memory before the file is tried, so that the returns without a file already count
    // this race.
    desta_vez.anotar(nivel, r.curso, portas, res);
    if (!opcoes().recordes)
        return desta_vez.melhor(nivel, r.curso);
    const auto caminho = caminho_dos_recordes(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!caminho)
        return desta_vez.melhor(nivel, r.curso);
    std::string aviso;
    const Recordes todos = anotar_no_arquivo(*caminho, nivel, r.curso, portas, res, aviso);
    // Told once a run: a file that cannot be written is not worth a line a race.
    static bool avisado = false;
    if (!aviso.empty() && !avisado) {
        std::fprintf(stderr, "barcos: %s\n", aviso.c_str());
        avisado = true;
    }
    return todos.melhor(nivel, r.curso);
}

} // namespace

void correr_regatas(BITMAP* buffer, Regata& r, Cenario& mar, Personagem& j1, Personagem& j2)
{
    BITMAP* folha = carregar_imagem("Arquivos//Imagens//Regata.bmp", folha::largura, folha::altura);
    // The trims depend on the sheet alone, so the slow walk over its pixels is done once, before
    // the first pass.
    for (int p = 0; p < folha::total_de_palavras; ++p)
        palavras[p] = aparar(folha, folha::palavra(static_cast<folha::Palavra>(p)));
    largada_dita = aparar(folha, folha::contagem(3));
    // A new game starts the course it left, or the next one after a finish.
    int curso = r.curso ? r.curso : opcoes().curso ? opcoes().curso : menor_curso;
    // Must be looked at before largada starts the race in r afresh.
    if (r.terminada)
        curso = curso_seguinte(curso);
    largada(r, curso, j1, j2, mar);
    observar_regata(&r);
    int melhor = 0;
    Passos passos(Laco::JOGO);
    while (passos.seguir()) {
        // Later drawings cover earlier ones: the boats pass over the buoys, the scores lie over
        // both, and the result panel comes last.
        mar.Desenha();
        boias(folha, buffer, r);
        j1.Desenha();
        j2.Desenha();
        placar(folha, buffer, r);
        if (r.terminada)
            resultado(folha, buffer, r, melhor);
        passos.mostrar(buffer);
        // A finished race takes no more steps. The test is repeated after the step, so anotar runs
        // just once for each race, in the pass that finished it.
        if (!r.terminada) {
            passo_da_regata(r, j1, j2, mar);
            if (r.terminada)
                melhor = anotar(r);
        } else if (acao(Acao::ENTER)) {
            largada(r, curso_seguinte(r.curso), j1, j2, mar);
        }
        clear_bitmap(buffer);
    }
    // The observer was given the address of the caller's r, which may not outlive this call by
    // long.
    observar_regata(nullptr);
    passos.encerrar();
    destroy_bitmap(folha);
}
