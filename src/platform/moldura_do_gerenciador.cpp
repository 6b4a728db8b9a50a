#include "platform/espaco_da_janela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/propriedade_x.h"

// The X11 side: whether there is a desktop, and the window manager's frame.

namespace {

bool no_x11() { return system_driver && system_driver->id == SYSTEM_XWINDOWS && _xwin.display; }

// The first n 32-bit items of a window's property of that type, or none.
std::vector<long> itens(Display* x, ::Window w, Atom nome, Atom tipo, long n)
{
    std::vector<long> r = ler_propriedade(x, w, nome, tipo, n);
    if (static_cast<long>(r.size()) < n)
        r.clear();
    return r;
}

// Asks the manager, for a window of our own that is never mapped, what
// frame it would put around it, and waits for the answer. Called locked.
Moldura perguntar(Display* x)
{
    Moldura m;
    const Atom pedido = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extensao = XInternAtom(x, "_NET_FRAME_EXTENTS", False);
    const ::Window raiz = DefaultRootWindow(x);
    const ::Window w = XCreateSimpleWindow(x, raiz, 0, 0, 320, 200, 0, 0, 0);
    // Of a fixed size, as the game's window is: a manager draws no grip
    // for resizing around such a window.
    XSizeHints* tamanho = XAllocSizeHints();
    if (tamanho) {
        tamanho->flags = PMinSize | PMaxSize;
        tamanho->min_width = tamanho->max_width = 320;
        tamanho->min_height = tamanho->max_height = 200;
        XSetWMNormalHints(x, w, tamanho);
        XFree(tamanho);
    }
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = pedido;
    e.xclient.format = 32;
    // Asked again every 100 ms: a manager that is still starting drops it.
    for (int i = 0; i < 50; ++i) {
        if (i % 10 == 0) {
            XSendEvent(x, raiz, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
            XFlush(x);
        }
        const std::vector<long> v = itens(x, w, extensao, XA_CARDINAL, 4);
        if (!v.empty()) {
            m.esquerda = static_cast<int>(v[0]);
            m.direita = static_cast<int>(v[1]);
            m.cima = static_cast<int>(v[2]);
            m.baixo = static_cast<int>(v[3]);
            break;
        }
        // Not the library's rest: its timer may not be installed yet.
        XUNLOCK();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        XLOCK();
    }
    XDestroyWindow(x, w);
    XFlush(x);
    return m;
}

} // namespace

Moldura moldura_do_gerenciador()
{
    if (!no_x11())
        return {};
    XLOCK();
    Display* x = _xwin.display;
    const ::Window raiz = DefaultRootWindow(x);
    const Atom pedido = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", True);
    const std::vector<long> quem =
        itens(x, raiz, XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True), XA_WINDOW, 1);
    bool sabe = false;
    if (!quem.empty() && pedido != None) {
        const std::vector<long> a =
            ler_propriedade(x, raiz, XInternAtom(x, "_NET_SUPPORTED", True), XA_ATOM, 1024);
        sabe = std::find(a.begin(), a.end(), static_cast<long>(pedido)) != a.end();
    }
    const Moldura m = sabe ? perguntar(x) : Moldura{};
    XUNLOCK();
    return m;
}

bool ha_desktop() { return no_x11(); }
