#ifndef PALAVRAS_H
#define PALAVRAS_H

// The race's words on the screen, in each of the game's languages.
struct PalavrasDaRegata {
    const char* faltam;     // over the count of gates left
    const char* tempo;
    const char* curso;
    const char* recorde;    // the best result on the course
    const char* jogador[2];
    const char* vence[2];
    const char* empate;
    const char* teclas;     // what the result screen's keys do
    const char* largada;    // after the count-down
    // ... over the network, where Escape ends the game on both and only
    // the host's Enter starts the next race: the host's, the joiner's.
    const char* teclas_na_rede[2];
    // Against the computer: its boat's name and the person's, and who wins.
    const char* cpu;
    const char* voce;
    const char* vence_cpu;
    const char* vence_voce;
    const char* dica; // during the count-down: what to do
    const char* pausa;    // while P holds the race
    const char* pergunta; // --confirm-escape, after the first Escape
    // --series: on the result screen, and who won it after the last race
    // (draw, player 1, player 2; against the computer its and the person's).
    const char* serie;
    const char* serie_vence[3];
    const char* serie_vence_cpu;
    const char* serie_vence_voce;
    // Against the computer, the person's races at its level: won, lost, drawn.
    const char* totais[3];
    // Alone (--ghost): the run's gates and points, the course's best, the
    // difference, the result's title for a run and for a new best.
    const char* portas;
    const char* pontos;
    const char* melhor;
    const char* diferenca;
    const char* corrida;
    const char* novo_recorde;
    // On the result screen: Up and Down choose one race or a series.
    const char* escolha;
};

inline constexpr PalavrasDaRegata palavras_pt{
    "PORTAS A PASSAR", "TEMPO", "PERCURSO", "RECORDE DO PERCURSO", {"JOGADOR 1", "JOGADOR 2"},
    {"JOGADOR 1 VENCE", "JOGADOR 2 VENCE"}, "EMPATE", "ENTER: OUTRA   ESC: MENU", "VAI!",
    {"ENTER: OUTRA   ESC: FIM", "ESC: FIM   OUTRA: O ANFITRI\u00c3O"},
    "COMPUTADOR", "VOC\u00ca", "COMPUTADOR VENCE", "VOC\u00ca VENCE",
    "PASSE ENTRE AS BOIAS DE CADA PORTA", "PAUSA   P: SEGUIR", "ESC DE NOVO SAI DA REGATA",
    "S\u00c9RIE",
    {"S\u00c9RIE EMPATADA", "JOGADOR 1 VENCE A S\u00c9RIE", "JOGADOR 2 VENCE A S\u00c9RIE"},
    "COMPUTADOR VENCE A S\u00c9RIE", "VOC\u00ca VENCE A S\u00c9RIE",
    {"VIT\u00d3RIAS", "DERROTAS", "EMPATES"},
    "PORTAS", "PONTOS", "MELHOR NO PERCURSO", "DIFEREN\u00c7A", "SUA CORRIDA", "NOVO RECORDE",
    "CIMA/BAIXO: S\u00c9RIE DE 3 OU 5"};
inline constexpr PalavrasDaRegata palavras_en{
    "GATES LEFT", "TIME", "COURSE", "BEST ON THIS COURSE", {"PLAYER 1", "PLAYER 2"},
    {"PLAYER 1 WINS", "PLAYER 2 WINS"}, "DRAW", "ENTER: NEXT   ESC: MENU", "GO!",
    {"ENTER: NEXT   ESC: END", "ESC: END   NEXT: THE HOST"},
    "CPU", "YOU", "CPU WINS", "YOU WIN", "SAIL BETWEEN THE BUOYS OF EACH GATE",
    "PAUSED   P: GO ON", "ESCAPE AGAIN LEAVES THE RACE",
    "SERIES", {"THE SERIES IS A DRAW", "PLAYER 1 WINS THE SERIES", "PLAYER 2 WINS THE SERIES"},
    "CPU WINS THE SERIES", "YOU WIN THE SERIES", {"WON", "LOST", "DRAWN"},
    "GATES", "POINTS", "BEST ON THIS COURSE", "DIFFERENCE", "YOUR RUN", "NEW BEST",
    "UP/DOWN: SERIES OF 3 OR 5"};

#endif
