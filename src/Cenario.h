#ifndef CENARIO_H
#define CENARIO_H

#include <allegro.h>

// The sea behind the boats: one tall picture drawn at (x, y) and crept down
// the screen in a stop-and-go rhythm, jumping back up once per period.
class Cenario {
public:
    Cenario();
    ~Cenario();
    // It destroys its pictures: a copy would destroy them twice.
    Cenario(const Cenario&) = delete;
    Cenario& operator=(const Cenario&) = delete;

    void setbuffer(BITMAP* b);
    void setimg(BITMAP* i);
    void setx(short v);
    void sety(short v);
    void setv(short v);
    void setRV(short v);
    short getx();
    short gety();
    short getv();
    short getRV();

    void Desenha();
    void Movimento();

private:
    BITMAP* buffer = nullptr;
    BITMAP* img = nullptr;
    short x = 0;
    short y = 0;
    short v = 0;
    short RV = 0;
};

#endif
