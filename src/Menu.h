#ifndef MENU_H
#define MENU_H

#include <allegro.h>

class Jogo;

// The root menu (play, credits, leave) and the credits screen.
class Menu {
public:
    Menu();
    ~Menu();
    // It destroys its pictures: a copy would destroy them twice.
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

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
