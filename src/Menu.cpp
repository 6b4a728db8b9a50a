#include "Menu.h"

#include "Jogo.h"
#include "entradas.h"
#include "espera.h"
#include "estado.h"
#include "passos.h"

namespace {

// A screen rectangle, both ends of each range included. The bounds are
// tested in this order and the test stops at the first that fails.
struct Zona {
    int x1, x2, y1, y2;
};

bool dentro(const Zona& z)
{
    return ponteiro_x() >= z.x1 && ponteiro_x() <= z.x2 && ponteiro_y() >= z.y1 &&
           ponteiro_y() <= z.y2;
}

constexpr Zona zonas[] = {
    {260, 534, 266, 320}, // option 1: play
    {200, 603, 335, 384}, // option 2: credits
    {290, 481, 402, 448}, // option 3: leave
};
constexpr Zona voltar = {260, 524, 533, 575};

struct Ponto {
    int x, y;
};
constexpr Ponto lugares[] = {{153, 275}, {90, 340}, {176, 403}};

} // namespace

Menu::Menu() {}

Menu::~Menu()
{
    // Nothing draws these after the root menu has been left.
    destroy_bitmap(cursor);
    destroy_bitmap(fundocreditos);
    destroy_bitmap(fundoraiz);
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
        masked_stretch_blit(cursor, buffer, 348, 154, 354, 130, lugares[op - 1].x,
                            lugares[op - 1].y, 111, 40);
    };

    Passos passos(Laco::RAIZ);
    while (true) {
        if (!passos.seguir())
            return;
        draw_sprite(buffer, fundoraiz, 0, 0);

        if (opcao == 1) {
            desenha_cursor(1);
            if (acao(Acao::ENTER))
                jogo->Iniciar();
        }
        if (opcao == 2) {
            desenha_cursor(2);
            if (acao(Acao::ENTER))
                Creditos();
        }
        if (opcao == 3) {
            desenha_cursor(3);
            if (acao(Acao::ENTER))
                return;
        }

        if (acao(Acao::MENU_CIMA)) {
            descansar(200);
            opcao = opcao == 1 ? 3 : opcao - 1;
        } else if (acao(Acao::MENU_BAIXO)) {
            descansar(200);
            opcao = opcao == 3 ? 1 : opcao + 1;
        }

        if (dentro(zonas[0])) {
            opcao = 1;
            if (botao())
                jogo->Iniciar();
        }
        if (dentro(zonas[1])) {
            opcao = 2;
            if (botao())
                Creditos();
        }
        if (dentro(zonas[2])) {
            opcao = 3;
            if (botao())
                return;
        }

        anotar_opcao(opcao);
        passos.mostrar(buffer);
        clear(buffer);
    }
}

void Menu::Creditos()
{
    Passos passos(Laco::CREDITOS);
    while (passos.seguir()) {
        draw_sprite(buffer, fundocreditos, 0, 0);
        if (dentro(voltar) && (botao() || acao(Acao::ENTER)))
            break;
        passos.mostrar(buffer);
        clear(buffer);
    }
    passos.encerrar();
}
