/*
 * Runs the root menu and credits loops, drawing each pass into a borrowed back buffer and then
 * showing it. Raiz keeps one choice, 1 to 3, which the keys and the pointer both change; 1 runs
 * the game and 2 the credits from inside the menu's own pass, and 3 returns to the caller. The
 * setters must have supplied the pictures, the buffer and the game before Iniciar is called.
 */
#include "Menu.h"

#include "Jogo.h"
#include "input/entradas.h"
#include "settings/opcoes.h"
#include "platform/espera.h"
#include "platform/folha_de_barco.h"
#include "state/observados.h"
#include "state/zonas.h"
#include "loop/passadas.h"

namespace {

// All four edges count as inside, so a pointer exactly on x2 or y2 still hits the zone.
bool dentro(const Zona& z)
{
    return ponteiro_x() >= z.x1 && ponteiro_x() <= z.x2 && ponteiro_y() >= z.y1 &&
           ponteiro_y() <= z.y2;
}

constexpr const Zona* zonas = zonas_da_raiz;
constexpr Zona voltar = zona_de_voltar;

struct Ponto {
    int x, y;
};
// Top left corners of the cursor for choices 1 to 3, indexed by choice - 1: choice 3 draws at
// (176, 403).
constexpr Ponto lugares[] = {{153, 275}, {90, 340}, {176, 403}};

} // namespace

Menu::Menu() {}

Menu::~Menu()
{
    // Nothing draws these after the root menu has been left.
    destroy_bitmap(cursor);
    destroy_bitmap(fundocreditos);
    destroy_bitmap(fundoraiz);
    // The buffer is borrowed, so it is only let go, unlike the pictures above.
    buffer = nullptr;
}

void Menu::setbuffer(BITMAP* b) { buffer = b; }
void Menu::setfundoraiz(BITMAP* b) { fundoraiz = b; }
void Menu::setfundocreditos(BITMAP* b) { fundocreditos = b; }
void Menu::setcursor(BITMAP* b) { cursor = b; }
void Menu::setjogo(Jogo* j) { jogo = j; }

void Menu::Inicializar() {}

void Menu::Iniciar()
{
    show_mouse(screen);
    Raiz();
}

void Menu::Raiz()
{
    int opcao = 1;
    auto desenha_cursor = [&](int op) {
        // The cursor is the right frame of player 1's sheet, shrunk to 111 x 40.
        const folha_de_barco::Quadro& q = folha_de_barco::direita;
        masked_stretch_blit(cursor, buffer, q.x, q.y, q.l, q.h, lugares[op - 1].x,
                            lugares[op - 1].y, 111, 40);
    };
    // --pointer-on-move: where the pointer was at the last pass, once seen;
    // forgotten while another screen runs, so that coming back is no move.
    const bool ao_mover = opcoes().ponteiro_ao_mover;
    bool visto = false;
    int antes_x = 0;
    int antes_y = 0;

    Passadas passadas(Laco::RAIZ);
    while (true) {
        if (!passadas.seguir())
            return;
        draw_sprite(buffer, fundoraiz, 0, 0);

        if (opcao == 1) {
            desenha_cursor(1);
            if (acao(Acao::ENTER)) {
                jogo->Iniciar();
                // The game ran its own passes meanwhile. A source of commands must take a fresh
                // command here, or the rest of this pass would be answered from the one that held
                // the old Enter.
                retomar_passada(Laco::RAIZ);
                visto = false;
            }
        }
        if (opcao == 2) {
            desenha_cursor(2);
            if (acao(Acao::ENTER)) {
                Creditos();
                retomar_passada(Laco::RAIZ);
                visto = false;
            }
        }
        if (opcao == 3) {
            desenha_cursor(3);
            if (acao(Acao::ENTER))
                return;
        }

        if (acao(Acao::MENU_CIMA)) {
            // Keys are read as held, not as pressed: without this wait a held key would step the
            // choice on every pass.
            descansar(200);
            retomar_passada(Laco::RAIZ);
            // The choice wraps: up from 1 gives 3, and down from 3 gives 1.
            opcao = opcao == 1 ? 3 : opcao - 1;
        } else if (acao(Acao::MENU_BAIXO)) {
            descansar(200);
            retomar_passada(Laco::RAIZ);
            opcao = opcao == 3 ? 1 : opcao + 1;
        }

        // Without the option the pointer chooses wherever it rests.
        bool moveu = true;
        if (ao_mover) {
            const int px = ponteiro_x();
            const int py = ponteiro_y();
            // The first pass after a reset only records the place, so a pointer already resting on
            // a zone does not take the choice from the keys.
            moveu = visto && (px != antes_x || py != antes_y);
            visto = true;
            antes_x = px;
            antes_y = py;
        }
        // A click chooses even when the pointer has not moved. This runs after the keys, so the
        // pointer wins when both choose in one pass.
        if (dentro(zonas[0]) && (moveu || botao())) {
            opcao = 1;
            if (botao()) {
                jogo->Iniciar();
                retomar_passada(Laco::RAIZ);
                visto = false;
            }
        }
        if (dentro(zonas[1]) && (moveu || botao())) {
            opcao = 2;
            if (botao()) {
                Creditos();
                retomar_passada(Laco::RAIZ);
                visto = false;
            }
        }
        if (dentro(zonas[2]) && (moveu || botao())) {
            opcao = 3;
            if (botao())
                return;
        }

        anotar_opcao(opcao);
        passadas.mostrar(buffer);
        clear(buffer);
    }
}

void Menu::Creditos()
{
    Passadas passadas(Laco::CREDITOS);
    while (passadas.seguir()) {
        draw_sprite(buffer, fundocreditos, 0, 0);
        // Enter leaves the credits only while the pointer is on the back zone, just as a click
        // does.
        if (dentro(voltar) && (botao() || acao(Acao::ENTER)))
            break;
        passadas.mostrar(buffer);
        clear(buffer);
    }
    passadas.encerrar();
}
