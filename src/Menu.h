#ifndef MENU_H
#define MENU_H

#include <allegro.h>

class Jogo;

// The root menu (play, credits, leave) and the credits screen.
class Menu {
public:
    Menu();
    ~Menu();

    void setbuffer(BITMAP* b);
    void setfundoraiz(BITMAP* b);
    void setfundocreditos(BITMAP* b);
    void setcursor(BITMAP* b);
    void setjogo(Jogo* j);

    void Inicializar();
    void Iniciar();
    void Raiz();
    void Creditos();

private:
    BITMAP* buffer = nullptr;
    BITMAP* fundoraiz = nullptr;
    BITMAP* fundocreditos = nullptr;
    BITMAP* cursor = nullptr;
    Jogo* jogo = nullptr;
};

#endif
