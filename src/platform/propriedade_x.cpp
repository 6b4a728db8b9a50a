/*
 * Reads a window property in one request and copies its items into a vector, so callers never own
 * Xlib's memory.
 */
#include "platform/propriedade_x.h"

std::vector<long> ler_propriedade(Display* x, ::Window w, Atom nome, Atom tipo, long maximo)
{
    std::vector<long> r;
    // A lookup-only XInternAtom gives None for an unknown name; requesting it would raise an X
    // error.
    if (nome == None)
        return r;
    Atom dado = None;
    int formato = 0;
    unsigned long lidos = 0, resto = 0;
    unsigned char* dados = nullptr;
    // Xlib hands 32-bit items over as longs.
    if (XGetWindowProperty(x, w, nome, 0, maximo, False, tipo, &dado, &formato, &lidos, &resto,
                           &dados) == Success &&
        dado == tipo && formato == 32)
        r.assign(reinterpret_cast<long*>(dados), reinterpret_cast<long*>(dados) + lidos);
    // Set even when the type differs, so freed outside the check.
    if (dados)
        XFree(dados);
    return r;
}
