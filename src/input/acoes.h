#ifndef ACOES_H
#define ACOES_H

// Every key-like input the game reads, with its name, in one list: the
// enum, its count and the names all come from it.
#define BARCOS_ACOES(X)                                                                      \
    X(ESC, "Escape")          /* leaves the screen */                                        \
    X(ENTER, "Enter")         /* chooses in the menus */                                     \
    X(MENU_CIMA, "menu up")   /* the root menu's cursor up */                                \
    X(MENU_BAIXO, "menu down") /* and down */                                                \
    X(J1_CIMA, "player 1 up")                                                                \
    X(J1_BAIXO, "player 1 down")                                                             \
    X(J1_DIREITA, "player 1 right")                                                          \
    X(J1_ESQUERDA, "player 1 left")                                                          \
    X(J2_CIMA, "player 2 up")                                                                \
    X(J2_BAIXO, "player 2 down")                                                             \
    X(J2_DIREITA, "player 2 right")                                                          \
    X(J2_ESQUERDA, "player 2 left")                                                          \
    X(PAUSA, "pause")         /* pauses and resumes a race */

enum class Acao {
#define BARCOS_ACAO(nome, texto) nome,
    BARCOS_ACOES(BARCOS_ACAO)
#undef BARCOS_ACAO
};

constexpr const char* nomes_das_acoes[] = {
#define BARCOS_ACAO(nome, texto) texto,
    BARCOS_ACOES(BARCOS_ACAO)
#undef BARCOS_ACAO
};
constexpr int total_de_acoes = sizeof nomes_das_acoes / sizeof nomes_das_acoes[0];

inline const char* nome_da_acao(Acao a) { return nomes_das_acoes[static_cast<int>(a)]; }

// A player's four directions, in the order a boat tries its moves; each
// player's are four actions in a row, from its up.
constexpr int direcoes_por_jogador = 4;
struct Direcoes {
    Acao cima, baixo, direita, esquerda;
};
constexpr Direcoes direcoes_j1 = {Acao::J1_CIMA, Acao::J1_BAIXO, Acao::J1_DIREITA,
                                  Acao::J1_ESQUERDA};
constexpr Direcoes direcoes_j2 = {Acao::J2_CIMA, Acao::J2_BAIXO, Acao::J2_DIREITA,
                                  Acao::J2_ESQUERDA};
constexpr Acao primeira_direcao(int jogador)
{
    return static_cast<Acao>(static_cast<int>(Acao::J1_CIMA) + direcoes_por_jogador * jogador);
}

#endif
