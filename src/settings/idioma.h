#ifndef IDIOMA_H
#define IDIOMA_H

#include <string>

// The language of the screens' words, from the option: Portuguese, English,
// or the player's locale's.

// Whether a locale (the first set of LC_ALL, LC_MESSAGES, LANG, as they are
// looked at) is Portuguese: "pt", "pt_BR.UTF-8", "pt_PT@euro"...
bool locale_portugues(const char* lc_all, const char* lc_messages, const char* lang);

struct Opcoes;

// For the options and the environment: English?
bool em_ingles(const Opcoes& o);

// A picture with words, in the options' language: the Portuguese one at
// "Arquivos//Imagens//NAME", the English one in the folder "en" beside it.
std::string imagem_com_palavras(const Opcoes& o, const char* nome);

#endif
