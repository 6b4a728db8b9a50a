#include "platform/servidor_x.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

namespace {

// Read by the handler, set once before any display is open.
int status_sem_servidor = 1;

int sem_servidor(Display*)
{
    // No stdio here: another thread may hold its lock.
    const char texto[] = "barcos: the X server is gone; the game ends\n";
    [[maybe_unused]] const auto n = write(2, texto, std::strlen(texto));
    _exit(status_sem_servidor);
}

} // namespace

void sair_sem_servidor_x(int status)
{
    status_sem_servidor = status;
    XSetIOErrorHandler(sem_servidor);
}
