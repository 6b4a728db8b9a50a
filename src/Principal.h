#ifndef PRINCIPAL_H
#define PRINCIPAL_H

#include "GerenciadorGrafico.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"

// A boat's start values: its sheet, the back buffer, upright on the down
// frame at (x, 250), one pixel per step.
void preparar_barco(Personagem& p, BITMAP* folha, BITMAP* buffer, short x);

// The pictures loaded and the objects wired to one another, as the program
// starts once the library is up; the state module then knows them.
void montar_jogo(Menu& menu, Jogo& jogo, Jogador& jogador, Jogador2& jogador2);

// The application: building it runs the whole program.
class Principal {
public:
    Principal();
    ~Principal();

    void Executar();
    void Inicializar();

private:
    // Builds the members and nothing else. Principal() runs the program
    // after it, so that a picture that ends the start-up still finds an
    // object to destroy: ~Principal, and the teardown with it, run then too.
    struct SoMembros {};
    explicit Principal(SoMembros);

    GerenciadorGrafico grafico;
    Menu menu;
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;
};

#endif
