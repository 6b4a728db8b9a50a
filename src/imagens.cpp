/*
 * Loads pictures and creates the back buffer. Both loaders send failures through recusar, which
 * reports the reason and throws ImagemInvalida, so their callers get a usable bitmap or an
 * exception, never null.
 */
#include "imagens.h"

#include <cstdio>
#include <string>

namespace {

[[noreturn]] void recusar(const std::string& texto)
{
    // The text goes through "%s" because it can hold a path, whose percent signs must not be read
    // as formats.
    std::fprintf(stderr, "barcos: %s\n", texto.c_str());
    allegro_message("%s", texto.c_str());
    throw ImagemInvalida{};
}

} // namespace

const char* verificar_bmp(const unsigned char* dados, std::size_t tamanho)
{
    if (tamanho < 2 || dados[0] != 'B' || dados[1] != 'M')
        return "not a BMP file";
    return nullptr;
}

BITMAP* carregar_imagem(const char* caminho, int minl, int minh)
{
    // A zeroed palette, not NULL: the reader leaves unused entries untouched.
    PALETTE paleta = {};
    BITMAP* img = load_bitmap(caminho, paleta);
    if (!img)
        recusar(std::string(caminho) + ": cannot be read as a picture");
    if (img->w < minl || img->h < minh) {
        // Built before the bitmap is destroyed, since it reads the width and height; the bitmap
        // goes before recusar, which does not return.
        const std::string texto = std::string(caminho) + ": the picture is " +
                                  std::to_string(img->w) + " x " + std::to_string(img->h) +
                                  " pixels, it must be at least " + std::to_string(minl) +
                                  " x " + std::to_string(minh);
        destroy_bitmap(img);
        recusar(texto);
    }
    // The caller now owns the bitmap.
    return img;
}

BITMAP* criar_buffer(int l, int h)
{
    BITMAP* b = create_bitmap(l, h);
    if (!b)
        recusar("cannot create the " + std::to_string(l) + " x " + std::to_string(h) +
                " back buffer");
    // Fresh bitmap memory is not cleared, and the first picture's
    // transparent pixels would show it.
    clear_bitmap(b);
    return b;
}
