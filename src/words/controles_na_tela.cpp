#include "words/controles_na_tela.h"

#include <algorithm>
#include <string>

#include "platform/texto.h"
#include "settings/teclas.h"

namespace {

// The board's rows that list the controls, and the columns of a line.
constexpr int topo = 166, fim = 402;
constexpr int margem = 90, rotulo = 100, rotulo2 = 390;
constexpr int tamanho = 2;

// A key's name as the list shows it: the library's name, but for the keys
// whose name is an English word, said in Portuguese there.
std::string tecla(int codigo, bool ingles)
{
    const char* n = nome_da_tecla(codigo);
    if (!n)
        return "?";
    if (!ingles) {
        static constexpr const char* portugues[][2] = {
            {"UP", "SETA CIMA"},  {"DOWN", "SETA BAIXO"}, {"LEFT", "SETA ESQ."},
            {"RIGHT", "SETA DIR."}, {"SPACE", "ESPA\u00c7O"}, {"HOME", "IN\u00cdCIO"},
            {"END", "FIM"},
        };
        for (const auto& p : portugues)
            if (std::string(n) == p[0])
                return p[1];
    }
    return n;
}

bool mesmas_teclas(const Teclas& a, const Teclas& b)
{
    return a.cima == b.cima && a.baixo == b.baixo && a.esquerda == b.esquerda && a.direita == b.direita;
}

} // namespace

bool mostrar_controles(const Opcoes& o)
{
    const Opcoes padrao;
    return o.moderno || o.idioma != padrao.idioma || o.controles ||
           !mesmas_teclas(o.teclas[0], padrao.teclas[0]) || !mesmas_teclas(o.teclas[1], padrao.teclas[1]);
}

void escrever_controles(BITMAP* fundo, const Opcoes& o, bool ingles)
{
    if (!letras_carregadas())
        carregar_letras();
    const auto t = [ingles](const char* pt, const char* en) { return std::string(ingles ? en : pt); };
    // The board's inside is the same colour all along a row: each row is
    // covered with its own colour, taken from the board's left.
    for (int y = topo; y <= fim; ++y)
        hline(fundo, 60, y, 740, getpixel(fundo, 60, y));

    const int ouro = makecol(255, 230, 140), claro = makecol(236, 240, 248);
    const int cores[2] = {makecol(255, 150, 140), makecol(160, 200, 255)};
    const std::string jogadores[2] = {t("JOGADOR 1 (VERMELHO):", "PLAYER 1 (RED):"),
                                      t("JOGADOR 2 (AZUL):", "PLAYER 2 (BLUE):")};
    int y = topo + 2;
    escrever(fundo, t("CONTROLES", "CONTROLS"), margem, y, ouro, tamanho);
    y += 30;
    for (int j = 0; j < 2; ++j) {
        std::string quem = jogadores[j];
        if (o.controles && o.controle[j] > 0)
            quem += t("  CONTROLE ", "  PAD ") + std::to_string(o.controle[j]);
        escrever(fundo, quem, margem, y, cores[j], tamanho);
        y += 24;
        // Up and down on the left, left and right on the right; each key's
        // name a space after the longer word of its column.
        const Teclas& k = o.teclas[j];
        const std::string nomes[4] = {t("CIMA", "UP"), t("BAIXO", "DOWN"), t("ESQUERDA", "LEFT"),
                                      t("DIREITA", "RIGHT")};
        const int codigos[4] = {k.cima, k.baixo, k.esquerda, k.direita};
        for (int c = 0; c < 2; ++c) {
            const int x = c == 0 ? rotulo : rotulo2;
            const int x_valor = x + std::max(largura_do_texto(nomes[2 * c] + " ", tamanho),
                                             largura_do_texto(nomes[2 * c + 1] + " ", tamanho));
            for (int r = 0; r < 2; ++r) {
                escrever(fundo, nomes[2 * c + r], x, y + 24 * r, claro, tamanho);
                escrever(fundo, tecla(codigos[2 * c + r], ingles), x_valor, y + 24 * r, ouro, tamanho);
            }
        }
        y += 24 + 30;
    }
    escrever(fundo, t("ESC: SAI DA TELA ATUAL", "ESC: LEAVES THE CURRENT SCREEN"), margem, y, claro,
             tamanho);
    y += 24;
    escrever(fundo, t("MENU: SETAS E ENTER, OU O MOUSE", "MENU: ARROWS, ENTER OR MOUSE"), margem, y,
             claro, tamanho);
}
