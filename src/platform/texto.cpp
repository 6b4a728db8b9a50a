#include "platform/texto.h"

#include <vector>

#include "platform/folha_de_letras.h"
#include "platform/imagens.h"

namespace {

namespace f = folha_de_letras;

enum Pixel : unsigned char { NADA, CONTORNO, TINTA };

// The sheet read once into what each pixel is, so that drawing never reads
// the picture and works the same at every screen depth.
struct Folha {
    bool carregada = false;
    std::vector<unsigned char> pixels;  // folha_l x folha_h
    Pixel at(int x, int y) const
    {
        return static_cast<Pixel>(pixels[static_cast<std::size_t>(y) * f::folha_l + x]);
    }
} folha;

// UTF-8 to Latin-1 codes; anything else (longer sequences, stray bytes)
// becomes a character the sheet lacks.
std::vector<char32_t> codigos(const std::string& s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size() &&
                   (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            out.push_back((c & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            ++i;
        } else {
            // A lead byte takes its continuation bytes along; a stray
            // continuation byte stands alone.
            while (c >= 0xC0 && i + 1 < s.size() &&
                   (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80)
                ++i;
            out.push_back(0xFFFD);
        }
    }
    return out;
}

void desenhar_celula(BITMAP* b, int celula, int x, int y, int cor, int tamanho, Pixel qual)
{
    const int cx = celula % f::colunas * f::celula_l, cy = celula / f::colunas * f::celula_h;
    for (int j = 0; j < f::celula_h; ++j)
        for (int i = 0; i < f::celula_l; ++i) {
            if (folha.at(cx + i, cy + j) != qual)
                continue;
            const int px = x + i * tamanho, py = y + j * tamanho;
            if (tamanho == 1)
                putpixel(b, px, py, cor);
            else
                rectfill(b, px, py, px + tamanho - 1, py + tamanho - 1, cor);
        }
}

} // namespace

void carregar_letras(const char* caminho)
{
    BITMAP* b = carregar_imagem(caminho, f::folha_l, f::folha_h);
    const int d = bitmap_color_depth(b);
    folha.pixels.assign(static_cast<std::size_t>(f::folha_l) * f::folha_h, NADA);
    for (int y = 0; y < f::folha_h; ++y)
        for (int x = 0; x < f::folha_l; ++x) {
            const int p = getpixel(b, x, y);
            const int r = getr_depth(d, p), g = getg_depth(d, p), bl = getb_depth(d, p);
            // By nearness, not equality: on an 8-bit screen the sheet is
            // matched to the palette in force.
            const Pixel q = r > 192 && g < 64 && bl > 192             ? NADA
                            : (r * 3 + g * 6 + bl) / 10 >= 128 ? TINTA
                                                                : CONTORNO;
            folha.pixels[static_cast<std::size_t>(y) * f::folha_l + x] = q;
        }
    destroy_bitmap(b);
    folha.carregada = true;
}

void liberar_letras()
{
    folha.carregada = false;
    folha.pixels.clear();
}

bool letras_carregadas() { return folha.carregada; }

void escrever(BITMAP* destino, const std::string& texto, int x, int y, int cor, int tamanho)
{
    if (!folha.carregada || !destino)
        return;
    if (tamanho < 1)
        tamanho = 1;
    std::vector<int> celulas;
    for (char32_t c : codigos(texto)) {
        const int i = f::celula_de(c);
        celulas.push_back(i >= 0 ? i : f::celula_de(U'?'));
    }
    const int preto = makecol_depth(bitmap_color_depth(destino), 0, 0, 0);
    // Outlines first: a letter's outline never covers its neighbour's ink.
    for (Pixel qual : {CONTORNO, TINTA})
        for (std::size_t n = 0; n < celulas.size(); ++n)
            desenhar_celula(destino, celulas[n], x + static_cast<int>(n) * f::avanco * tamanho, y,
                            qual == TINTA ? cor : preto, tamanho, qual);
}

int largura_do_texto(const std::string& texto, int tamanho)
{
    const int n = static_cast<int>(codigos(texto).size());
    if (tamanho < 1)
        tamanho = 1;
    return n == 0 ? 0 : ((n - 1) * f::avanco + f::celula_l) * tamanho;
}

int altura_do_texto(int tamanho) { return f::celula_h * (tamanho < 1 ? 1 : tamanho); }
