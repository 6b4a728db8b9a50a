#include "platform/espaco_da_janela.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

bool no_x11() { return system_driver && system_driver->id == SYSTEM_XWINDOWS && _xwin.display; }

// The first n 32-bit items of a window's property of that type, or none.
std::vector<long> itens(Display* x, ::Window w, Atom nome, Atom tipo, long n)
{
    std::vector<long> r;
    if (nome == None)
        return r;
    Atom dado = None;
    int formato = 0;
    unsigned long lidos = 0, resto = 0;
    unsigned char* dados = nullptr;
    if (XGetWindowProperty(x, w, nome, 0, n, False, tipo, &dado, &formato, &lidos, &resto, &dados) ==
            Success &&
        dado == tipo && formato == 32 && lidos >= static_cast<unsigned long>(n))
        r.assign(reinterpret_cast<long*>(dados), reinterpret_cast<long*>(dados) + n);
    if (dados)
        XFree(dados);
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

int lado(int v) { return std::max(0, v); }

} // namespace

void espaco_dentro(int w, int h, const Moldura& m, int& l, int& a)
{
    l = std::max(1, w - lado(m.esquerda) - lado(m.direita));
    a = std::max(1, h - lado(m.cima) - lado(m.baixo));
}

void limitar_a_area_de_trabalho(int& w, int& h)
{
    if (w <= 0 || !no_x11())
        return;
    XLOCK();
    Display* x = _xwin.display;
    // The first desktop's: x, y, width, height.
    const std::vector<long> v =
        itens(x, DefaultRootWindow(x), XInternAtom(x, "_NET_WORKAREA", True), XA_CARDINAL, 4);
    XUNLOCK();
    if (!v.empty() && v[2] > 0 && v[3] > 0 && v[2] <= w && v[3] <= h) {
        w = static_cast<int>(v[2]);
        h = static_cast<int>(v[3]);
    }
}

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
        Atom dado = None;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dados = nullptr;
        const Atom suportados = XInternAtom(x, "_NET_SUPPORTED", True);
        if (suportados != None &&
            XGetWindowProperty(x, raiz, suportados, 0, 1024, False, XA_ATOM, &dado, &formato, &n,
                               &resto, &dados) == Success &&
            dado == XA_ATOM && formato == 32) {
            const unsigned long* a = reinterpret_cast<unsigned long*>(dados);
            sabe = std::find(a, a + n, pedido) != a + n;
        }
        if (dados)
            XFree(dados);
    }
    const Moldura m = sabe ? perguntar(x) : Moldura{};
    XUNLOCK();
    return m;
}

void espaco_da_janela(int& w, int& h)
{
    if (w <= 0 || !no_x11())
        return;
    limitar_a_area_de_trabalho(w, h);
    espaco_dentro(w, h, moldura_do_gerenciador(), w, h);
}
