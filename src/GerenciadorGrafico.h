#ifndef GERENCIADORGRAFICO_H
#define GERENCIADORGRAFICO_H

// Starts the library, opens the 800 x 600 window and installs the input.
class GerenciadorGrafico {
public:
    GerenciadorGrafico();
    ~GerenciadorGrafico();

    void init();
    void deinit();
};

#endif
