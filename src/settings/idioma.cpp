/*
 * Settles the words' language, the option first and the environment's locale after it, and picks
 * the pictures' folder by the same answer.
 */
#include "settings/idioma.h"

#include <cstdlib>
#include <cstring>

#include "settings/opcoes.h"

bool locale_portugues(const char* lc_all, const char* lc_messages, const char* lang)
{
    // The first non-empty variable decides alone: LC_ALL "C" gives false even when LANG is
    // "pt_BR".
    for (const char* v : {lc_all, lc_messages, lang})
        if (v && *v)
            return std::strncmp(v, "pt", 2) == 0 && (v[2] == '\0' || std::strchr("_.@", v[2]));
    return false;
}

bool em_ingles(const Opcoes& o)
{
    const int i = o.idioma;
    if (i >= 0)
        return i == 1;
    return !locale_portugues(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string imagem_com_palavras(const Opcoes& o, const char* nome)
{
    return std::string(em_ingles(o) ? "Arquivos//Imagens//en//" : "Arquivos//Imagens//") + nome;
}
