#include "platform/aviso.h"

#include <cstdio>

// On Windows the fault goes to stderr (the console the program was started
// from, when there is one); the library's box would wait for OK with no
// time limit.
void avisar(const std::string& texto, std::chrono::milliseconds)
{
    std::fprintf(stderr, "barcos: %s\n", texto.c_str());
}
