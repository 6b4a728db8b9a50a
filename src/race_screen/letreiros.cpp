/*
 * Draws the race's words and digits once, in the constructor, and afterwards only copies them.
 * Words become one picture each; digits become three sheets of equal cells, one per ink, from
 * which numero puts a number together. The pictures belong to the object and go with it in the
 * destructor.
 */
#include "race_screen/letreiros.h"

#include "platform/folha_de_letras.h"
#include "platform/texto.h"

namespace {

// The mask colour fills the picture, so that a masked copy lays down the letters and leaves what
// is behind them.
BITMAP* vazio(int l, int h)
{
    BITMAP* b = create_bitmap(l, h);
    clear_to_color(b, bitmap_mask_color(b));
    return b;
}

BITMAP* palavra(const std::string& texto, int cor, int tamanho)
{
    BITMAP* b = vazio(largura_do_texto(texto, tamanho), altura_do_texto(tamanho));
    escrever(b, texto, 0, 0, cor, tamanho);
    return b;
}

} // namespace

Letreiros::Letreiros(const PalavrasDaRegata& p, int depth, const char* teclas_ditas,
                     const int computador[2], bool sozinho)
{
    const int branco = makecol_depth(depth, 250, 250, 250);
    const int cores[3] = {branco, makecol_depth(depth, 255, 96, 84),
                          makecol_depth(depth, 120, 170, 255)};
    const int ouro = makecol_depth(depth, 255, 200, 70);
    // Two widths: a cell holds a whole glyph on the sheet, while the advance is the step from one
    // digit to the next on the screen.
    l_digito = folha_de_letras::celula_l * tamanho_dos_digitos;
    passo_digito = folha_de_letras::avanco * tamanho_dos_digitos;
    const int n = static_cast<int>(std::string(digitos).size());
    for (int t = 0; t < 3; ++t) {
        BITMAP* b = vazio(n * l_digito, altura_do_texto(tamanho_dos_digitos));
        // Digits are written one at a time at whole cells, so that character i starts at i *
        // l_digito: '0' at cell 0, '.' at cell 10. numero relies on this.
        for (int i = 0; i < n; ++i)
            escrever(b, std::string(1, digitos[i]), i * l_digito, 0, cores[t], tamanho_dos_digitos);
        folha_de_digitos[t] = b;
    }
    faltam = palavra(p.faltam, branco, 2);
    tempo = palavra(p.tempo, branco, 2);
    curso = palavra(p.curso, branco, 2);
    recorde = palavra(p.recorde, ouro, 2);
    // True when exactly one side is the computer's: levels {0, 3} name player 1 the person and
    // player 2 the computer. With {2, 3} or {0, 0} the boats go by number.
    const bool contra = computador && !sozinho && (computador[0] > 0) != (computador[1] > 0);
    for (int j = 0; j < 2; ++j) {
        const bool cpu = contra && computador[j] > 0;
        const char* nome = contra ? (cpu ? p.cpu : p.voce) : p.jogador[j];
        // Alone, `contra` is false, and the level at player 1's keys settles the name.
        if (sozinho)
            nome = computador && computador[0] ? p.cpu : p.voce;
        jogador[j] = palavra(nome, cores[j + 1], 2);
        // Shifted by one, as place 0 is the draw's.
        vence[j + 1] = palavra(contra ? (cpu ? p.vence_cpu : p.vence_voce) : p.vence[j], cores[j + 1], 3);
    }
    vence[0] = palavra(p.empate, ouro, 3);
    teclas = palavra(teclas_ditas ? teclas_ditas : p.teclas, branco, 2);
    for (int i = 0; i < 3; ++i)
        contagem[i] = palavra(std::to_string(3 - i), ouro, 8);
    contagem[3] = palavra(p.largada, ouro, 8);
    dica = palavra(p.dica, branco, 2);
    pausa = palavra(p.pausa, ouro, 3);
    pergunta = palavra(p.pergunta, ouro, 3);
    serie = palavra(p.serie, branco, 2);
    for (int i = 0; i < 3; ++i)
        totais[i] = palavra(p.totais[i], branco, 2);
    portas = palavra(p.portas, branco, 2);
    pontos = palavra(p.pontos, branco, 2);
    melhor = palavra(p.melhor, ouro, 2);
    diferenca = palavra(p.diferenca, branco, 2);
    corrida = palavra(p.corrida, cores[1], 3);
    novo_recorde = palavra(p.novo_recorde, ouro, 3);
    // Over the network (other keys) the choice is not sent.
    escolha = teclas_ditas ? nullptr : palavra(p.escolha, branco, 2);
    serie_vence[0] = palavra(p.serie_vence[0], ouro, 2);
    for (int j = 0; j < 2; ++j) {
        const bool cpu = contra && computador[j] > 0;
        const char* s = contra ? (cpu ? p.serie_vence_cpu : p.serie_vence_voce) : p.serie_vence[j + 1];
        serie_vence[j + 1] = palavra(s, ouro, 2);
    }
}

Letreiros::~Letreiros()
{
    // A picture added to the struct must be added to this list too, or it is never freed. The test
    // for null is needed for `escolha`, which is left out when other keys are given.
    for (BITMAP* b : {folha_de_digitos[0], folha_de_digitos[1], folha_de_digitos[2], faltam, tempo,
                      curso, recorde, jogador[0], jogador[1], vence[0], vence[1], vence[2], teclas,
                      contagem[0], contagem[1], contagem[2], contagem[3], dica, pausa, pergunta,
                      serie,
                      serie_vence[0], serie_vence[1], serie_vence[2], totais[0], totais[1],
                      totais[2], portas, pontos, melhor, diferenca, corrida, novo_recorde, escolha})
        if (b)
            destroy_bitmap(b);
}

void Letreiros::centrado(BITMAP* buffer, BITMAP* b, int meio_x, int y)
{
    masked_blit(b, buffer, 0, 0, meio_x - b->w / 2, y, b->w, b->h);
}

void Letreiros::numero(BITMAP* buffer, int tinta, const std::string& texto, int meio_x, int y) const
{
    BITMAP* f = folha_de_digitos[tinta];
    const int n = static_cast<int>(texto.size());
    // The last digit takes a whole cell and those before it one advance each. Were the advance 18
    // and the cell 20, four digits would be 3 * 18 + 20 = 74 wide and start 37 left of the middle.
    int x = meio_x - ((n - 1) * passo_digito + l_digito) / 2;
    for (const char c : texto) {
        // The character's place in `digitos` is its cell on the sheet, so the text may hold only
        // characters from there.
        const int i = static_cast<int>(std::string(digitos).find(c));
        masked_blit(f, buffer, i * l_digito, 0, x, y, l_digito, f->h);
        x += passo_digito;
    }
}
