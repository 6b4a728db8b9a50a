#include "platform/espaco_da_janela.h"

#include <algorithm>

// The room inside a frame: the same on every system.

namespace {

int lado(int v) { return std::max(0, v); }

} // namespace

void espaco_dentro(int w, int h, const Moldura& m, int& l, int& a)
{
    l = std::max(1, w - lado(m.esquerda) - lado(m.direita));
    a = std::max(1, h - lado(m.cima) - lado(m.baixo));
}
