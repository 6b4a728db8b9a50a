#ifndef MENU_H
#define MENU_H

#include <allegro.h>

class Jogo;

// The root menu (play, credits, leave) and the credits screen; with races
// the menu has four options (play, records, credits, leave) and a records
// screen.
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
    void setfundoregata(BITMAP* b);
    void setfundorecordes(BITMAP* b);
    void setcursor(BITMAP* b);
    void setjogo(Jogo* j);

    void Inicializar();
    void Iniciar();
    void Raiz();
    void Creditos();
    void Recordes();

private:
    BITMAP* buffer = nullptr;
    BITMAP* fundoraiz = nullptr;
    BITMAP* fundocreditos = nullptr;
    BITMAP* fundoregata = nullptr;
    BITMAP* fundorecordes = nullptr;
    BITMAP* cursor = nullptr;
    Jogo* jogo = nullptr;
};

#endif
