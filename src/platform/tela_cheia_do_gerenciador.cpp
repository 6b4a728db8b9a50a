#include "platform/tela_cheia_do_gerenciador.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/propriedade_x.h"

namespace {

bool no_x11() { return system_driver && system_driver->id == SYSTEM_XWINDOWS && _xwin.display; }

// The window the manager manages: the library draws in a child of it.
::Window janela_gerida() { return _xwin.wm_window ? _xwin.wm_window : _xwin.window; }

// A property of a window as a list of atoms or windows (32-bit items).
std::vector<unsigned long> propriedade(Display* x, ::Window w, const char* nome, Atom tipo)
{
    const std::vector<long> v = ler_propriedade(x, w, XInternAtom(x, nome, True), tipo, 1024);
    return {v.begin(), v.end()};
}

bool tem(const std::vector<unsigned long>& v, unsigned long a)
{
    return std::find(v.begin(), v.end(), a) != v.end();
}

} // namespace

bool gerenciador_faz_tela_cheia()
{
    if (!no_x11())
        return false;
    XLOCK();
    Display* x = _xwin.display;
    const ::Window raiz = DefaultRootWindow(x);
    const std::vector<unsigned long> quem = propriedade(x, raiz, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    const Atom cheia = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", True);
    const bool sim = !quem.empty() && cheia != None &&
                     tem(propriedade(x, raiz, "_NET_SUPPORTED", XA_ATOM), cheia);
    XUNLOCK();
    return sim;
}

namespace {

// Asks the window manager to make the game's window full screen.
void enviar_pedido(Display* x, Atom estado, Atom cheia)
{
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = janela_gerida();
    e.xclient.message_type = estado;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // add
    e.xclient.data.l[1] = static_cast<long>(cheia);
    e.xclient.data.l[3] = 1;  // from an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(x);
}

} // namespace

// The request, and a wait of up to 3 s (a busy desktop is slow to answer)
// for the manager to say it has done it. A request that comes before the
// manager has taken the new window on is lost, so it is sent again every
// 200 ms.
bool pedir_tela_cheia()
{
    XLOCK();
    const Atom estado = XInternAtom(_xwin.display, "_NET_WM_STATE", False);
    const Atom cheia = XInternAtom(_xwin.display, "_NET_WM_STATE_FULLSCREEN", False);
    XUNLOCK();
    for (int i = 0; i < 300; ++i) {
        XLOCK();
        if (i % 20 == 0)
            enviar_pedido(_xwin.display, estado, cheia);
        const bool feito = tem(propriedade(_xwin.display, janela_gerida(), "_NET_WM_STATE", XA_ATOM), cheia);
        XUNLOCK();
        if (feito)
            return true;
        // Not the library's rest: its timer is not installed yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
