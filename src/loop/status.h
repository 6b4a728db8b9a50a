#ifndef STATUS_H
#define STATUS_H

// Every exit status of the program, in one place.
constexpr int status_feito = 0;     // done
constexpr int status_imagem = 1;    // a picture cannot be used
constexpr int status_uso = 2;       // usage or configuration
constexpr int status_difere = 10;   // the game did otherwise than the file says
constexpr int status_cortado = 11;  // the file stops before its end
constexpr int status_ruim = 12;     // the file cannot be read, or is damaged
constexpr int status_gravacao = 13; // a recording cannot be written
constexpr int status_parada = 14;   // a replay stopped by Escape or the close button
constexpr int status_sincronia = 15; // the sync test found a difference
constexpr int status_troca = 16;    // a switch of screen failed both ways
constexpr int status_sem_x = 17;    // the X server went away
constexpr int status_recusado = 20; // a join refused
constexpr int status_perdido = 21;  // the peer lost
constexpr int status_divergente = 22; // the two machines differ
constexpr int status_sem_salao = 23; // the lobby, or the game asked there, cannot be reached

#endif
