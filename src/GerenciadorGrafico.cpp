#include "GerenciadorGrafico.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cliques.h"
#include "platform/controles.h"
#include "platform/janela.h"
#include "platform/latencia.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "input/saida.h"
#include "platform/sinais.h"
#include "platform/som.h"
#include "platform/tela.h"

GerenciadorGrafico::GerenciadorGrafico() {}

GerenciadorGrafico::~GerenciadorGrafico() {}

void GerenciadorGrafico::init()
{
    preparar_janela(opcoes().moderno);
    if (allegro_init() != 0) {
        // With no display there is no system driver to ask anything of, so
        // the message goes to stderr rather than to the library's box.
        const char* display = std::getenv("DISPLAY");
        std::string porque = allegro_error;
        if (porque.empty())
            porque = display && display[0]
                         ? std::string("cannot connect to the X display \"") + display + "\""
                         : "no X display (DISPLAY is not set)";
        std::fprintf(stderr, "barcos: the graphics library could not start: %s\n",
                     porque.c_str());
        std::exit(-1);
    }
    // The library's own handlers for these end the program from inside
    // whatever it was doing; ours let the loops end and the teardown run.
    instalar_sinais(pedir_saida);
    int profundidade = desktop_color_depth();
    if (profundidade == 0)
        profundidade = 32;
    set_color_depth(profundidade);
    if (!abrir_tela({opcoes().escala, opcoes().tela_cheia, opcoes().moderno})) {
        allegro_message("%s", allegro_error);
        std::exit(-1);
    }
    install_timer();
    install_keyboard();
    // Before the mouse's driver can call it.
    if (opcoes().cliques_presos)
        instalar_cliques();
    install_mouse();
    if (opcoes().botao_fechar)
        set_close_button_callback(pedir_saida);
    if (opcoes().controles)
        iniciar_controles(opcoes().zona_morta, opcoes().controles_pedidos);
    if (opcoes().baixa_latencia)
        preparar_latencia(true, system_driver->id);
    if (opcoes().som)
        iniciar_som(opcoes().volume);
}

void GerenciadorGrafico::deinit()
{
    clear_keybuf();
    if (opcoes().cliques_presos)
        remover_cliques();
    if (opcoes().controles)
        parar_controles();
    if (opcoes().som)
        parar_som();
}
