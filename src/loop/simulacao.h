#ifndef SIMULACAO_H
#define SIMULACAO_H

// --simulate: races between the two computer players of the options on
// courses primeiro to primeiro + corridas - 1, with no window and no call
// of the library, each result line on stdout, then the totals' line.
// Returns the exit status.
int simular_regatas(int primeiro, int corridas);

#endif
