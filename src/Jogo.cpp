#include "Jogo.h"

#include "Jogador.h"
#include "Jogador2.h"
#include "platform/imagens.h"
#include "loop/laco_da_regata.h"
#include "loop/passadas.h"
#include "settings/opcoes.h"
#include "state/estado.h"

Jogo::Jogo() {}

Jogo::~Jogo() { destroy_bitmap(buffer); }

void Jogo::Inicializar()
{
    buffer = criar_buffer(800, 600);
    cenario.setbuffer(buffer);
    cenario.setimg(carregar_imagem("Arquivos//Imagens//mar.bmp", 1, 1));
    const Mar m = mar_inicial();
    cenario.setx(m.x);
    cenario.sety(m.y);
    cenario.setv(m.v);
    cenario.setRV(m.RV);
}

void Jogo::Iniciar() { Tela1(); }

void Jogo::Tela1()
{
    if (opcoes().regata && laco_da_regata()) {
        laco_da_regata()(buffer, regata, cenario, *jogador, *jogador2);
        return;
    }
    Passadas passadas(Laco::JOGO);
    while (passadas.seguir()) {
        cenario.Desenha();
        jogador->Desenha();
        jogador2->Desenha();
        passadas.mostrar(buffer);
        // Both tests see the positions just shown, before either boat moves.
        jogador->testecolisao(jogador2);
        jogador2->testecolisao(jogador);
        cenario.Movimento();
        jogador->Movimento();
        jogador2->Movimento();
        clear_bitmap(buffer);
    }
    passadas.encerrar();
}

void Jogo::setjogadores(Jogador* j1, Jogador2* j2)
{
    jogador = j1;
    jogador2 = j2;
}

BITMAP* Jogo::getbuffer() { return buffer; }
Cenario* Jogo::getcenario() { return &cenario; }
Regata* Jogo::getregata() { return &regata; }
