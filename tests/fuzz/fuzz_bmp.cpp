// libFuzzer target: the picture check, and for whatever it lets through, the
// library's reader and colour conversion, exactly as the game loads a file.
// The bytes reach the reader through a memory packfile, so no file is made.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/imagens.h"

namespace {

struct Memoria {
    const std::uint8_t* dados;
    std::size_t tamanho;
    std::size_t pos;
};

int m_fclose(void*) { return 0; }

int m_getc(void* u)
{
    auto* m = static_cast<Memoria*>(u);
    return m->pos < m->tamanho ? m->dados[m->pos++] : EOF;
}

int m_ungetc(int c, void* u)
{
    auto* m = static_cast<Memoria*>(u);
    if (m->pos == 0)
        return EOF;
    --m->pos;
    return c;
}

long m_fread(void* p, long n, void* u)
{
    auto* m = static_cast<Memoria*>(u);
    const std::size_t resto = m->tamanho - m->pos;
    const std::size_t k = n < 0 ? 0 : std::size_t(n) < resto ? std::size_t(n) : resto;
    std::memcpy(p, m->dados + m->pos, k);
    m->pos += k;
    return long(k);
}

int m_putc(int, void*) { return EOF; }
long m_fwrite(const void*, long, void*) { return 0; }

int m_fseek(void* u, int offset)
{
    auto* m = static_cast<Memoria*>(u);
    if (offset < 0 || std::size_t(offset) > m->tamanho - m->pos)
        return -1;
    m->pos += std::size_t(offset);
    return 0;
}

int m_feof(void* u)
{
    auto* m = static_cast<Memoria*>(u);
    return m->pos >= m->tamanho;
}

int m_ferror(void*) { return 0; }

PACKFILE_VTABLE vtable = {m_fclose, m_getc,  m_ungetc, m_fread, m_putc,
                          m_fwrite, m_fseek, m_feof,   m_ferror};

std::uint32_t le(const std::uint8_t* p, int n)
{
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (verificar_bmp(dados, tamanho))
        return 0;

    // The depth the picture is converted to follows from the input, so that
    // a finding replays the same way.
    static const int profundidades[] = {32, 16, 8};
    set_color_depth(profundidades[tamanho % 3]);

    Memoria m = {dados, tamanho, 0};
    PACKFILE* f = pack_fopen_vtable(&vtable, &m);
    if (!f)
        std::abort();
    PALETTE paleta = {};
    BITMAP* img = load_bmp_pf(f, paleta);
    pack_fclose(f);
    if (!img)
        return 0;

    // What the check read must be what the reader made.
    const bool os2 = le(dados + 14, 4) == 12;
    const int largura = int(le(dados + 18, os2 ? 2 : 4));
    const int altura = int(le(dados + (os2 ? 20 : 22), os2 ? 2 : 4));
    if (img->w != largura || img->h != altura) {
        std::fprintf(stderr, "header says %d x %d, the reader made %d x %d\n", largura, altura,
                     img->w, img->h);
        std::abort();
    }
    destroy_bitmap(img);
    return 0;
}
