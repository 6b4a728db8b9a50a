#include "platform/usuario.h"

#include <cstdlib>

// In the UTF-8 code page the manifest asks for.
std::string nome_de_login()
{
    const char* u = std::getenv("USERNAME");
    return u ? u : "";
}
