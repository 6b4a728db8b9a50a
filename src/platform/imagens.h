#ifndef IMAGENS_H
#define IMAGENS_H

#include <allegro.h>
#include <cstddef>

// Thrown, after the player has been told, when a picture cannot be used;
// the images already loaded are released as the objects holding them unwind.
struct ImagemInvalida {};

// Checks a BMP file's bytes before the library's reader sees them: the
// headers, the sizes, the pixel data's length and, for RLE, a walk of the
// stream the way the reader decodes it. Returns nullptr when the reader can
// decode them safely, else the reason, in words for the player.
const char* verificar_bmp(const unsigned char* dados, std::size_t tamanho);

// Loads a picture: reads the file, checks its bytes as above, loads it
// (converted to the screen's depth) and checks the result, which must be at least
// minl x minh (and never below 1 x 1). On refusal it reports the path and
// the reason (stderr, and the message box
// when stderr is no terminal: avisar) and throws ImagemInvalida.
BITMAP* carregar_imagem(const char* caminho, int minl, int minh);

// Creates a cleared memory bitmap of the screen's depth, or reports and throws.
BITMAP* criar_buffer(int l, int h);

// For running the game's objects with no files and next to no drawing (the
// headless tests): every picture is then a blank bitmap of its least size,
// read from no file, and every buffer 1 x 1 (drawing clips to it). Off by
// default.
void imagens_em_branco(bool sim);

#endif
