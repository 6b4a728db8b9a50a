#ifndef LETREIROS_H
#define LETREIROS_H

#include <allegro.h>

#include <string>

#include "race_rules/palavras.h"

// Every word and digit of the race drawn once from the glyph sheet into
// its own small picture on the mask colour, so that a pass copies a few
// rectangles and draws no letter. The glyph sheet must be loaded.
struct Letreiros {
    static constexpr int tamanho_dos_digitos = 3;
    static constexpr const char* digitos = "0123456789.s/+-";
    BITMAP* folha_de_digitos[3] = {}; // white, player 1's red, player 2's blue
    int l_digito = 0, passo_digito = 0;
    BITMAP* faltam = nullptr;
    BITMAP* tempo = nullptr;
    BITMAP* curso = nullptr;
    BITMAP* recorde = nullptr;
    BITMAP* jogador[2] = {};
    BITMAP* vence[3] = {}; // draw, player 1, player 2
    BITMAP* teclas = nullptr;
    BITMAP* contagem[4] = {}; // 3, 2, 1, the start
    BITMAP* dica = nullptr;   // under the count-down
    BITMAP* pausa = nullptr;
    BITMAP* pergunta = nullptr;
    BITMAP* serie = nullptr;
    BITMAP* serie_vence[3] = {}; // draw, player 1, player 2
    BITMAP* totais[3] = {};      // won, lost, drawn
    // Alone: gates, points, best, difference, the result's two titles.
    BITMAP* portas = nullptr;
    BITMAP* pontos = nullptr;
    BITMAP* melhor = nullptr;
    BITMAP* diferenca = nullptr;
    BITMAP* corrida = nullptr;
    BITMAP* novo_recorde = nullptr;
    BITMAP* escolha = nullptr; // none over the network

    // In the colours of a screen of that depth; `teclas` the result
    // screen's keys, p.teclas when not given; `computador` the computer's
    // level at each player's keys (0: a person): against the computer the
    // boats are named the computer's and the person's, not by number, and
    // so is player 1 alone (`sozinho`, a person's run against a ghost).
    Letreiros(const PalavrasDaRegata& p, int depth, const char* teclas = nullptr,
              const int computador[2] = nullptr, bool sozinho = false);
    ~Letreiros();
    Letreiros(const Letreiros&) = delete;
    Letreiros& operator=(const Letreiros&) = delete;

    // A word centred on meio_x, its top at y.
    static void centrado(BITMAP* buffer, BITMAP* b, int meio_x, int y);
    // Digits and '.', 's', '/', '+', '-' in the ink (0 white, 1 and 2 the players'),
    // centred on meio_x.
    void numero(BITMAP* buffer, int tinta, const std::string& texto, int meio_x, int y) const;
};

#endif
