#ifndef CAIXA_H
#define CAIXA_H

// A rectangle of the screen: columns x to x + l - 1, rows y to y + h - 1.
struct Caixa {
    int x = 0, y = 0, l = 0, h = 0;
    bool operator==(const Caixa&) const = default;
};

// The two rectangles share a pixel.
inline bool sobrepoe(const Caixa& a, const Caixa& b)
{
    return a.x < b.x + b.l && b.x < a.x + a.l && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rectangles share a pixel or lie edge to edge (or corner to corner)
// with no gap: the boats' own contact, one pixel larger on each axis.
inline bool encosta(const Caixa& a, const Caixa& b)
{
    return a.x <= b.x + b.l && b.x <= a.x + a.l && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Wholly inside the 800 x 600 window.
inline bool na_janela(const Caixa& a)
{
    return a.x >= 0 && a.y >= 0 && a.x + a.l <= 800 && a.y + a.h <= 600;
}

#endif
