#include "platform/copia_para_tela.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/disposicao.h"
#include "platform/troca_de_tela.h"
#include "platform/ultima_copia.h"

// The inner loops built twice, for AVX2 and for any x86-64, chosen as the
// program loads (an ifunc, which Windows' loader has not: one build there).
#ifdef _WIN32
#define COM_AVX2
#else
#define COM_AVX2 [[gnu::target_clones("avx2", "default")]]
#endif

namespace {

// One row of the picture, each pixel repeated n times.
template <typename Pixel>
void ampliar(const unsigned char* origem, unsigned char* destino, int n)
{
    const Pixel* s = reinterpret_cast<const Pixel*>(origem);
    Pixel* d = reinterpret_cast<Pixel*>(destino);
    for (int x = 0; x < 800; ++x)
        for (int k = 0; k < n; ++k)
            *d++ = s[x];
}

void ampliar_24(const unsigned char* s, unsigned char* d, int n)
{
    for (int x = 0; x < 800; ++x, s += 3)
        for (int k = 0; k < n; ++k, d += 3)
            std::memcpy(d, s, 3);
}

// The scaled copy: each row of the buffer enlarged once, then written to the
// n rows of the screen it covers. Faster than the library's stretch_blit,
// which steps through every screen pixel: at 3x it lets the real window
// hold 200 passes a second, which stretch_blit did not.
void copiar_ampliado(BITMAP* buffer, const Disposicao& d)
{
    static std::vector<unsigned char> linha;
    const int n = d.escala;
    const int bytes = (bitmap_color_depth(buffer) + 7) / 8;
    const std::size_t tamanho = static_cast<std::size_t>(800) * n * bytes;
    if (linha.size() < tamanho)
        linha.resize(tamanho);
    acquire_bitmap(screen);
    for (int y = 0; y < 600; ++y) {
        const unsigned char* origem = buffer->line[y];
        switch (bytes) {
        case 1: ampliar<std::uint8_t>(origem, linha.data(), n); break;
        case 2: ampliar<std::uint16_t>(origem, linha.data(), n); break;
        case 3: ampliar_24(origem, linha.data(), n); break;
        default: ampliar<std::uint32_t>(origem, linha.data(), n); break;
        }
        for (int k = 0; k < n; ++k) {
            const uintptr_t destino = bmp_write_line(screen, d.y + y * n + k);
            std::memcpy(reinterpret_cast<unsigned char*>(destino) + d.x * bytes, linha.data(),
                        tamanho);
        }
    }
    bmp_unwrite_line(screen);
    release_bitmap(screen);
}

// Whether a picture of l x a at (x, y) lies whole on destino, of the
// buffer's depth, as the copies here need.
bool cabe_inteiro(BITMAP* buffer, BITMAP* destino, int x, int y, int l, int a)
{
    return bitmap_color_depth(buffer) == bitmap_color_depth(destino) && x >= 0 && y >= 0 &&
           x + l <= destino->w && y + a <= destino->h;
}

// ---- The fitted copy ----------------------------------------------------
//
// Separable: each buffer row is first resampled across to the picture's
// width, then each screen row is the weighted sum of the two or three
// resampled rows it covers (a row wholly inside one is that row). Pixels
// are worked on as 0x00RRGGBB; weights are in 256ths and add up to 256 for
// every screen pixel.

constexpr int parcelas_max = 3;  // down to half size; upwards two suffice

// For each of the n screen pixels, the first source pixel (of m) it covers
// and the weights of it and the next ones: source pixel s spans [s n, (s + 1) n)
// and screen pixel i spans [i m, (i + 1) m), in units of 1/(n m) of the whole.
struct Pesos {
    int parcelas = 2;
    std::vector<int> primeira;
    std::vector<std::uint32_t> peso;  // parcelas per screen pixel
    std::vector<std::uint16_t> por_byte[2];
};

Pesos pesos(int m, int n)
{
    Pesos p;
    p.parcelas = n >= m ? 2 : parcelas_max;
    for (long long i = 0; i < n; ++i) {
        const long long de = i * m, ate = (i + 1) * m;
        const long long primeira = de / n;
        p.primeira.push_back(static_cast<int>(primeira));
        // Cumulative rounding keeps the sum at exactly 256.
        long long acumulado = 0;
        std::uint32_t dado = 0;
        for (long long s = primeira; s < primeira + p.parcelas; ++s) {
            const long long sobre = std::max(0LL, std::min(ate, (s + 1) * n) - std::max(de, s * n));
            acumulado += s < m ? sobre : 0;
            const auto ate_aqui = static_cast<std::uint32_t>((acumulado * 256 + m / 2) / m);
            p.peso.push_back(ate_aqui - dado);
            dado = ate_aqui;
        }
        // The last pixels' taps start early enough to stay inside the
        // source, the extra one in front weighing nothing.
        while (p.primeira.back() + p.parcelas > m) {
            --p.primeira.back();
            auto fim = p.peso.end();
            std::rotate(fim - p.parcelas, fim - 1, fim);
        }
    }
    // The two taps' weights once per byte of their pixel too, for mixing
    // byte by byte.
    if (p.parcelas == 2)
        for (std::size_t i = 0; i < p.peso.size(); i += 2)
            for (int c = 0; c < 4; ++c) {
                p.por_byte[0].push_back(static_cast<std::uint16_t>(p.peso[i]));
                p.por_byte[1].push_back(static_cast<std::uint16_t>(p.peso[i + 1]));
            }
    return p;
}

// The pixel formats, to and from 0x00RRGGBB.
struct P32 {
    static std::uint32_t ler(const unsigned char* l, int x)
    {
        return reinterpret_cast<const std::uint32_t*>(l)[x] & 0xFFFFFF;
    }
    static void escrever(unsigned char* l, int x, std::uint32_t c)
    {
        reinterpret_cast<std::uint32_t*>(l)[x] = c;
    }
};

struct P24 {
    static std::uint32_t ler(const unsigned char* l, int x)
    {
        const unsigned char* p = l + 3 * x;
        return p[0] | p[1] << 8 | p[2] << 16;
    }
    static void escrever(unsigned char* l, int x, std::uint32_t c)
    {
        unsigned char* p = l + 3 * x;
        p[0] = c & 255;
        p[1] = c >> 8 & 255;
        p[2] = c >> 16 & 255;
    }
};

// 15 and 16 bits: the channels widened to 8 bits and narrowed back.
template <int verde>
struct P16 {
    static std::uint32_t ler(const unsigned char* l, int x)
    {
        const unsigned c = reinterpret_cast<const std::uint16_t*>(l)[x];
        const unsigned r = c >> (5 + verde) & 31, gr = c >> 5 & ((1 << verde) - 1), b = c & 31;
        const unsigned g8 = verde == 6 ? (gr << 2 | gr >> 4) : (gr << 3 | gr >> 2);
        return (r << 3 | r >> 2) << 16 | g8 << 8 | (b << 3 | b >> 2);
    }
    static void escrever(unsigned char* l, int x, std::uint32_t c)
    {
        const unsigned r = c >> 16 & 255, gr = c >> 8 & 255, b = c & 255;
        reinterpret_cast<std::uint16_t*>(l)[x] =
            static_cast<std::uint16_t>((r >> 3) << (5 + verde) | (gr >> (8 - verde)) << 5 | b >> 3);
    }
};

struct Cache {
    int l = 0, a = 0;
    Pesos colunas, linhas;
    std::vector<std::uint32_t> origem;                  // a buffer row, with zeros past its end
    std::vector<std::uint32_t> prontas[parcelas_max];   // resampled buffer rows, by row % 3
    int qual[parcelas_max] = {-1, -1, -1};
    std::vector<std::uint32_t> saida;
    std::vector<std::uint32_t> juntas[2];               // each screen pixel's two sources
};

// Across, from three taps (down to half size) a pixel at a time: red and
// blue weighed by one multiply, green by another, none overflowing its lane
// as the weights add up to 256.
void atravessar_3(const std::uint32_t* o, const Pesos& p, int l, std::uint32_t* r)
{
    const int* primeira = p.primeira.data();
    const std::uint32_t* peso = p.peso.data();
    for (int i = 0; i < l; ++i, peso += 3) {
        const std::uint32_t* s = o + primeira[i];
        std::uint32_t rb = 0x800080, g = 0x8000;
        for (int k = 0; k < 3; ++k) {
            rb += (s[k] & 0xFF00FF) * peso[k];
            g += (s[k] & 0x00FF00) * peso[k];
        }
        r[i] = (rb >> 8 & 0xFF00FF) | (g >> 8 & 0x00FF00);
    }
}

// Across, from two taps: the two sources of each screen pixel gathered into
// rows of their own, then mixed byte by byte, which the compiler does many
// at a time.
// Built twice, the wider vector instructions chosen when the processor has them.
COM_AVX2
void atravessar_2(const std::uint32_t* o, const Pesos& p, int l, std::uint32_t* __restrict r,
                  std::uint32_t* __restrict a, std::uint32_t* __restrict b)
{
    const int* primeira = p.primeira.data();
    for (int i = 0; i < l; ++i) {
        a[i] = o[primeira[i]];
        b[i] = o[primeira[i] + 1];
    }
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    auto* z = reinterpret_cast<unsigned char*>(r);
    const std::uint16_t* __restrict wx = p.por_byte[0].data();
    const std::uint16_t* __restrict wy = p.por_byte[1].data();
    for (int k = 0; k < 4 * l; ++k)
        z[k] = static_cast<unsigned char>((x[k] * wx[k] + y[k] * wy[k] + 128) >> 8);
}

// Down, byte by byte, so that the compiler can work on many at once.
// Rows a and b (and c) mixed into o, n bytes.
COM_AVX2
void misturar(const unsigned char* __restrict a, const unsigned char* __restrict b,
              unsigned char* __restrict o, int n, unsigned wa, unsigned wb)
{
    for (int k = 0; k < n; ++k)
        o[k] = static_cast<unsigned char>((a[k] * wa + b[k] * wb + 128) >> 8);
}

void misturar(const unsigned char* __restrict a, const unsigned char* __restrict b,
              const unsigned char* __restrict c, unsigned char* __restrict o, int n, unsigned wa,
              unsigned wb, unsigned wc)
{
    for (int k = 0; k < n; ++k)
        o[k] = static_cast<unsigned char>((a[k] * wa + b[k] * wb + c[k] * wc + 128) >> 8);
}

template <typename P>
const std::uint32_t* linha_transversal(BITMAP* buffer, Cache& c, int y)
{
    const int k = y % parcelas_max;
    std::vector<std::uint32_t>& r = c.prontas[k];
    if (c.qual[k] == y)
        return r.data();
    const unsigned char* linha = buffer->line[y];
    std::uint32_t* o = c.origem.data();
    for (int x = 0; x < 800; ++x)
        o[x] = P::ler(linha, x);
    if (c.colunas.parcelas == 2)
        atravessar_2(o, c.colunas, c.l, r.data(), c.juntas[0].data(), c.juntas[1].data());
    else
        atravessar_3(o, c.colunas, c.l, r.data());
    c.qual[k] = y;
    return r.data();
}

template <typename P>
void ajustar(BITMAP* buffer, BITMAP* destino, int x, int y, Cache& c, const bool* mudou)
{
    const int bytes = (bitmap_color_depth(destino) + 7) / 8;
    const int n = c.linhas.parcelas;
    for (int& q : c.qual)
        q = -1;
    acquire_bitmap(destino);
    for (int j = 0; j < c.a; ++j) {
        const int primeira = c.linhas.primeira[j];
        const std::uint32_t* peso = c.linhas.peso.data() + static_cast<std::size_t>(j) * n;
        unsigned char* linha = reinterpret_cast<unsigned char*>(bmp_write_line(destino, y + j)) + x * bytes;
        if (mudou) {
            bool alguma = false;
            for (int k = 0; k < n; ++k)
                alguma |= peso[k] > 0 && mudou[primeira + k];
            if (!alguma)
                continue;
        }
        const std::uint32_t* s[parcelas_max] = {};
        std::uint32_t w[parcelas_max] = {};
        int usadas = 0;
        for (int k = 0; k < n; ++k)
            if (peso[k] > 0) {
                s[usadas] = linha_transversal<P>(buffer, c, primeira + k);
                w[usadas++] = peso[k];
            }
        const std::uint32_t* fonte = s[0];
        if (usadas > 1) {
            const auto* a = reinterpret_cast<const unsigned char*>(s[0]);
            const auto* b = reinterpret_cast<const unsigned char*>(s[1]);
            auto* soma = reinterpret_cast<unsigned char*>(c.saida.data());
            if (usadas == 2)
                misturar(a, b, soma, 4 * c.l, w[0], w[1]);
            else
                misturar(a, b, reinterpret_cast<const unsigned char*>(s[2]), soma, 4 * c.l, w[0],
                         w[1], w[2]);
            fonte = c.saida.data();
        }
        if constexpr (std::is_same_v<P, P32>)
            std::memcpy(linha, fonte, static_cast<std::size_t>(c.l) * 4);
        else
            for (int i = 0; i < c.l; ++i)
                P::escrever(linha, i, fonte[i]);
    }
    bmp_unwrite_line(destino);
    release_bitmap(destino);
}

} // namespace

void copiar_ajustado(BITMAP* buffer, BITMAP* destino, int x, int y, int l, int a,
                     const bool* mudou)
{
    const int profundidade = bitmap_color_depth(buffer);
    // Below half size a screen row would cover more buffer rows than are kept.
    if (profundidade == 8 || l < 400 || a < 300 || !cabe_inteiro(buffer, destino, x, y, l, a)) {
        stretch_blit(buffer, destino, 0, 0, 800, 600, x, y, l, a);
        return;
    }
    static Cache c;
    if (c.l != l || c.a != a) {
        c.l = l;
        c.a = a;
        c.colunas = pesos(800, l);
        c.linhas = pesos(600, a);
        c.origem.assign(800 + parcelas_max, 0);
        for (auto& r : c.prontas)
            r.assign(l, 0);
        c.saida.assign(l, 0);
        for (auto& r : c.juntas)
            r.assign(l, 0);
    }
    switch (profundidade) {
    case 15: ajustar<P16<5>>(buffer, destino, x, y, c, mudou); break;
    case 16: ajustar<P16<6>>(buffer, destino, x, y, c, mudou); break;
    case 24: ajustar<P24>(buffer, destino, x, y, c, mudou); break;
    default: ajustar<P32>(buffer, destino, x, y, c, mudou); break;
    }
}

void copiar_para_tela(BITMAP* buffer)
{
    // What is left of the pass that lost the screen draws nowhere.
    if (tela_perdida())
        return;
    const Disposicao& d = disposicao_atual();
    const int n = d.escala;
    if (n == 1)
        blit(buffer, screen, 0, 0, d.x, d.y, 800, 600);
    else if (n == 0) {
        // Only the screen rows whose picture rows changed since the last copy.
        static bool mudou[600];
        linhas_mudadas(buffer, screen, mudou);
        marcar_sob_o_ponteiro(mouse_y, d.y, d.imagem_h, mudou);
        copiar_ajustado(buffer, screen, d.x, d.y, d.imagem_l, d.imagem_h, mudou);
    }
    else if (cabe_inteiro(buffer, screen, d.x, d.y, 800 * n, 600 * n))
        copiar_ampliado(buffer, d);
    else
        stretch_blit(buffer, screen, 0, 0, 800, 600, d.x, d.y, 800 * n, 600 * n);
}
