/*
 * Takes the configuration and state folders from the environment, nullptr when unset.
 */
#include "platform/pastas.h"

#include <cstdlib>

const char* pasta_de_configuracao() { return std::getenv("APPDATA"); }
const char* pasta_de_estado() { return std::getenv("LOCALAPPDATA"); }
const char* pasta_de_dados() { return nullptr; }
const char* pasta_de_casa() { return nullptr; }

bool absoluto(const char* c)
{
    if (!c)
        return false;
    const bool letra = (c[0] >= 'A' && c[0] <= 'Z') || (c[0] >= 'a' && c[0] <= 'z');
    // C:\x and \\server pass; C:x, relative to that drive's current folder, does not.
    return (letra && c[1] == ':' && (c[2] == '\\' || c[2] == '/')) || (c[0] == '\\' && c[1] == '\\');
}
