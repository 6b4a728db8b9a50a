#ifndef IMAGENS_H
#define IMAGENS_H

#include <allegro.h>
#include <cstddef>

// Thrown, after the player has been told, when a picture cannot be used;
// the images already loaded are released as the objects holding them unwind.
struct ImagemInvalida {};

// Checks a BMP file's bytes before the library's reader sees them. Returns
// nullptr when the reader can decode them safely, else the reason.
const char* verificar_bmp(const unsigned char* dados, std::size_t tamanho);

// Loads a picture, refusing anything the checks above reject or that is
// smaller than minl x minh. On refusal it reports the path and the reason
// (message box and stderr) and throws ImagemInvalida.
BITMAP* carregar_imagem(const char* caminho, int minl, int minh);

// Creates a cleared memory bitmap of the screen's depth, or reports and throws.
BITMAP* criar_buffer(int l, int h);

#endif
