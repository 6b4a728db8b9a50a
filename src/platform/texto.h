// The game's words, drawn from the glyph sheet painted with the other
// pictures: capitals, digits, a few marks and Portuguese's accented capitals,
// each white letter with a black outline, so that it reads on any backdrop.
#ifndef TEXTO_H
#define TEXTO_H

#include <allegro.h>
#include <string>

inline constexpr const char* caminho_das_letras = "Arquivos//Imagens//Letras.bmp";

// Loads the sheet with the checks of every picture (carregar_imagem); on
// refusal the player has been told and ImagemInvalida is thrown. Loading
// again replaces the sheet.
void carregar_letras(const char* caminho = caminho_das_letras);
void liberar_letras();
bool letras_carregadas();

// Draws UTF-8 text with the top-left corner of its box at (x, y): letters
// in colour cor (a colour of destino's depth), outlines black, each pixel of
// the sheet a tamanho x tamanho square (tamanho below 1 counts as 1). Small
// letters come out as capitals, characters the sheet lacks as '?'. Clipped
// to destino; draws nothing while no sheet is loaded.
void escrever(BITMAP* destino, const std::string& texto, int x, int y, int cor, int tamanho = 1);

// The box escrever fills: width and height in pixels.
int largura_do_texto(const std::string& texto, int tamanho = 1);
int altura_do_texto(int tamanho = 1);

#endif
