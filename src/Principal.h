#ifndef PRINCIPAL_H
#define PRINCIPAL_H

#include "GerenciadorGrafico.h"
#include "Jogador.h"
#include "Jogador2.h"
#include "Jogo.h"
#include "Menu.h"

// The application: building it runs the whole program.
class Principal {
public:
    Principal();
    ~Principal();

    void Executar();
    void Inicializar();

private:
    GerenciadorGrafico grafico;
    Menu menu;
    Jogo jogo;
    Jogador jogador;
    Jogador2 jogador2;
};

#endif
