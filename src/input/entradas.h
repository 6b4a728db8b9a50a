#ifndef ENTRADAS_H
#define ENTRADAS_H

// Every input the game reads, asked by what the game wants to know. The
// classes ask here and never know where an answer comes from: the live
// keyboard, mouse and pads by default, or another source set with
// usar_fonte (a recorded session, for example).
//
// The live source with the default keys and no pads reads exactly the
// library's key[], mouse_x, mouse_y and mouse_b, one read per question, at
// the moment of the question. With --latched-clicks, a press of the left
// button that the library saw since the last pass of the root menu or the
// credits also counts as the button held, for the whole of that pass.

enum class Acao {
    ESC,        // leaves the screen
    ENTER,      // chooses in the menus
    MENU_CIMA,  // the root menu's cursor up
    MENU_BAIXO, // and down
    J1_CIMA,
    J1_BAIXO,
    J1_DIREITA,
    J1_ESQUERDA,
    J2_CIMA,
    J2_BAIXO,
    J2_DIREITA,
    J2_ESQUERDA,
};
constexpr int total_de_acoes = 12;

// A player's four directions, in the order a boat tries its moves.
struct Direcoes {
    Acao cima, baixo, direita, esquerda;
};
constexpr Direcoes direcoes_j1 = {Acao::J1_CIMA, Acao::J1_BAIXO, Acao::J1_DIREITA,
                                  Acao::J1_ESQUERDA};
constexpr Direcoes direcoes_j2 = {Acao::J2_CIMA, Acao::J2_BAIXO, Acao::J2_DIREITA,
                                  Acao::J2_ESQUERDA};

// The loops, for the sources that care which one runs.
enum class Laco { RAIZ, CREDITOS, JOGO };

// Where the answers come from.
class Fonte {
public:
    virtual ~Fonte() = default;
    // A pass of the given loop begins: before the pass reads anything.
    virtual void passo(Laco laco) = 0;
    // Between two looks of a wait that runs no pass: what the source reads
    // once a pass (the pads), it reads again. Nothing by default.
    virtual void reler() {}
    // The action's key (or pad) is held.
    virtual bool acao(Acao a) = 0;
    // The pointer's place and the left button, as the game sees them.
    virtual int ponteiro_x() = 0;
    virtual int ponteiro_y() = 0;
    virtual bool botao() = 0;
    // The request to leave (close button, signal) as the loops read it;
    // the live one by default.
    virtual bool saida();
};

// The questions the game asks.
void comecar_passo(Laco laco);
void reler_entradas();
bool acao(Acao a);
int ponteiro_x();
int ponteiro_y();
bool botao();
// F11, or Enter with Alt: the switch between the window and full screen.
// Always the live keyboard, whatever the source.
bool troca_de_tela();
bool pedido_de_saida();

// The source in use; nullptr gives back the live one.
void usar_fonte(Fonte* f);
Fonte& fonte_ao_vivo();

#endif
