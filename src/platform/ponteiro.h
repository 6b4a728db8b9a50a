#ifndef PONTEIRO_H
#define PONTEIRO_H

// The pointer's place on the screen, in the picture's coordinates by the
// layout in effect (it may lie outside 0..799 x 0..599 on the black around
// the picture). A fitted picture maps each screen pixel to the picture
// pixel under its centre.
int imagem_x(int tela_x);
int imagem_y(int tela_y);

// The screen pixel whose centre lies in the picture pixel (x, y): where the
// pointer goes back to after a switch.
int tela_x(int imagem_x);
int tela_y(int imagem_y);

#endif
