#ifndef PERSONAGEM_H
#define PERSONAGEM_H

#include <allegro.h>

#include "loop/perguntas.h"
#include "state/estado.h"

// Everything a boat is: its sheet, where it stands, which frame it shows,
// which way it lies and which directions the other boat bars.
class Personagem {
public:
    Personagem();
    ~Personagem();

    void setimg(BITMAP* i);
    BITMAP* getimg();
    void setbuffer(BITMAP* b);
    void setx(short v);
    short getx();
    void sety(short v);
    short gety();
    void seth(short v);
    short geth();
    void setl(short v);
    short getl();
    void setvx(short v);
    short getvx();
    void setvy(short v);
    short getvy();
    void setsx(short v);
    short getsx();
    void setsy(short v);
    short getsy();
    // The other player's boat, which a centred turn must not land on.
    void setoutro(Personagem* o);
    short getdirecao();
    bool getcolisaocima();
    bool getcolisaobaixo();
    bool getcolisaodireita();
    bool getcolisaoesquerda();
    // The flags and the orientation as the state has them (pintar_barco).
    void setcolisoes(bool cima, bool baixo, bool direita, bool esquerda);
    void setdirecao(short d);

    void Desenha();
    virtual void Movimento();

protected:
    // One pass of a player's steering: the first allowed move of up, down,
    // right, left (the player's directions), turning the boat when it
    // changes between upright and lying.
    void mover(const Direcoes& d);
    // Sets this boat's blocking flags against the other boat's box.
    void testecontato(Personagem* alvo);

    BITMAP* img = nullptr;
    BITMAP* buffer = nullptr;
    short x = 0;
    short y = 0;
    short h = 0;
    short l = 0;
    short vx = 0;
    short vy = 0;
    short sx = 0;
    short sy = 0;
    short direcao = 1;
    Personagem* outro = nullptr;
    bool colisaocima = false;
    bool colisaobaixo = false;
    bool colisaodireita = false;
    bool colisaoesquerda = false;
};

// A boat's fields and flags as a plain value, and back: the one conversion
// each way between the boats and the state.
Barco barco_de(Personagem& p);
void pintar_barco(const Barco& b, Personagem& p);

#endif
