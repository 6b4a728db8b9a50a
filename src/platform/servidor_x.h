#ifndef SERVIDOR_X_H
#define SERVIDOR_X_H

// When the X server goes away (a logout, a crash), Xlib's own handler would
// call exit(), whose teardown can wait for ever on a lock of the library's
// that the pass holding the display had taken. Instead the program says so
// in one line and ends at once with `status`. Process-wide; set once, before
// the library opens its display.
void sair_sem_servidor_x(int status);

#endif
