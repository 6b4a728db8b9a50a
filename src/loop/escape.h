#ifndef ESCAPE_H
#define ESCAPE_H

#include "input/fonte.h"

// After a loop that Escape ended: with the option of one Escape per screen,
// waits until Escape is up (or the program is asked to leave), so that the
// screen below does not see the same press. Without the option it returns
// at once, and the screen below may see the press still held.
void esperar_esc_solto(Laco laco);

#endif
