#include "platform/servidor_x.h"

// Windows has no display server to lose.
void sair_sem_servidor_x(int) {}
