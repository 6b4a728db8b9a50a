#ifndef OPCOES_H
#define OPCOES_H

// The player's options, set once by main from the configuration file and
// the command line (the ones in effect are the context's, loop/contexto.h). The defaults are the game as it has always been: no
// pace, no close button, Escape read as a state, the arrows and W A S D,
// no pads.

// A player's keys, as the library's key codes.
struct Teclas {
    int cima, baixo, direita, esquerda;
};

struct Opcoes {
    int fps = 0;                 // at most this many passes a second; 0: as fast as it draws
    bool botao_fechar = false;   // the window's close button leaves the game
    bool esc_uma_vez = false;    // one press of Escape leaves one screen
    bool confirmar_esc = false;  // in a race Escape asks once before it leaves
    bool controles = false;      // the gamepads are read
    bool controles_pedidos = false; // ... asked for by name, not only by --modern
    int zona_morta = 25;         // a pad's dead zone, in percent of full travel
    Teclas teclas[2] = {{84, 85, 83, 82}, {23, 19, 4, 1}}; // KEY_UP.. and KEY_W, S, D, A
    int controle[2] = {1, 2};    // the pad that steers each player; 0: none
    bool moderno = false;        // --modern: turns on every setting that has a modern value
    bool giro_centrado = false;  // changes the rules: a turn keeps the boat's middle
    bool ponteiro_ao_mover = false; // changes the rules: the menu's pointer chooses only as it moves
    bool cliques_presos = false; // a click between two passes counts in the menus
    bool baixa_latencia = false; // each pass sends its picture and reads the X events itself
    int escala = 0;              // the window is 800 x 600 this many times (1 to 8);
                                 // 0: not given (1); -1: auto, the largest that fits;
                                 // -2: fit, the largest 4:3 picture that fits
    bool tela_cheia = false;     // the game fills the desktop
    bool regata = false;         // changes the rules: the game is a race for gates
    int curso = 0;               // the first race's course, 1 to 999999; 0: drawn at start
    int serie = 0;               // --series: races in a series, 3 or 5; 0: none
    bool fantasma = false;       // --ghost: player 1 races alone against its best run
    int computador[2] = {0, 0};
    bool computador_auto[2] = {false, false}; // its level follows the person's results  // the computer's level at each player's keys, 1 to 5; 0: a person
    bool recordes = true;        // a race's results go into the records file
    int ritmo_da_regata = 200;   // a race's passes a second, for its time: --fps, else 200
    int idioma = 0;              // the words of the screens: 0 Portuguese, 1 English,
                                 // -1 the player's locale's (English unless Portuguese)
    bool som = false;            // the effects play (a device permitting)
    int volume = 70;             // their volume, 0 to 100
};

// The same with each adapting computer named by the level it starts at: the
// settings a recording keeps (its replay never runs the computer).
Opcoes com_niveis_ditos(Opcoes o);

#endif
