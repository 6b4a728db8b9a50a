#include "Menu.h"

#include "Jogo.h"
#include "input/entradas.h"
#include "settings/opcoes.h"
#include "platform/espera.h"
#include "platform/folha_de_barco.h"
#include "state/observados.h"
#include "state/zonas.h"
#include "loop/passadas.h"
#include "loop/tela_de_recordes.h"

namespace {

bool dentro(const Zona& z)
{
    return ponteiro_x() >= z.x1 && ponteiro_x() <= z.x2 && ponteiro_y() >= z.y1 &&
           ponteiro_y() <= z.y2;
}

constexpr Zona voltar = zona_de_voltar;

} // namespace

Menu::Menu() {}

Menu::~Menu()
{
    // Nothing draws these after the root menu has been left.
    destroy_bitmap(cursor);
    destroy_bitmap(fundocreditos);
    destroy_bitmap(fundoraiz);
    if (fundoregata)
        destroy_bitmap(fundoregata);
    if (fundorecordes)
        destroy_bitmap(fundorecordes);
    buffer = nullptr;
}

void Menu::setbuffer(BITMAP* b) { buffer = b; }
void Menu::setfundoraiz(BITMAP* b) { fundoraiz = b; }
void Menu::setfundocreditos(BITMAP* b) { fundocreditos = b; }
void Menu::setfundoregata(BITMAP* b) { fundoregata = b; }
void Menu::setfundorecordes(BITMAP* b) { fundorecordes = b; }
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
    // The game's three options; with races four, over a picture of their own.
    const OpcoesDaRaiz raiz = opcoes_da_raiz(opcoes().regata && fundoregata);
    BITMAP* fundo = raiz.total == 4 ? fundoregata : fundoraiz;
    int opcao = 1;
    auto desenha_cursor = [&](int op) {
        // The cursor is the right frame of player 1's sheet, shrunk to 111 x 40.
        const folha_de_barco::Quadro& q = folha_de_barco::direita;
        const OpcaoDaRaiz& o = raiz.opcoes[op - 1];
        masked_stretch_blit(cursor, buffer, q.x, q.y, q.l, q.h, o.cursor_x, o.cursor_y, 111, 40);
    };
    // --pointer-on-move: where the pointer was at the last pass, once seen;
    // forgotten while another screen runs, so that coming back is no move.
    const bool ao_mover = opcoes().ponteiro_ao_mover;
    bool visto = false;
    int antes_x = 0;
    int antes_y = 0;
    // What an option does; false when the menu is left.
    auto escolher = [&](int op) {
        switch (raiz.opcoes[op - 1].escolha) {
        case Escolha::JOGAR: jogo->Iniciar(); break;
        case Escolha::RECORDES: Recordes(); break;
        case Escolha::CREDITOS: Creditos(); break;
        case Escolha::SAIR: return false;
        }
        retomar_passada(Laco::RAIZ);
        visto = false;
        return true;
    };

    Passadas passadas(Laco::RAIZ);
    while (true) {
        if (!passadas.seguir())
            return;
        draw_sprite(buffer, fundo, 0, 0);

        for (int op = 1; op <= raiz.total; ++op)
            if (opcao == op) {
                desenha_cursor(op);
                if (acao(Acao::ENTER) && !escolher(op))
                    return;
            }

        if (acao(Acao::MENU_CIMA)) {
            descansar(200);
            retomar_passada(Laco::RAIZ);
            opcao = opcao == 1 ? raiz.total : opcao - 1;
        } else if (acao(Acao::MENU_BAIXO)) {
            descansar(200);
            retomar_passada(Laco::RAIZ);
            opcao = opcao == raiz.total ? 1 : opcao + 1;
        }

        // Without the option the pointer chooses wherever it rests.
        bool moveu = true;
        if (ao_mover) {
            const int px = ponteiro_x();
            const int py = ponteiro_y();
            moveu = visto && (px != antes_x || py != antes_y);
            visto = true;
            antes_x = px;
            antes_y = py;
        }
        for (int op = 1; op <= raiz.total; ++op)
            if (dentro(raiz.opcoes[op - 1].zona) && (moveu || botao())) {
                opcao = op;
                if (botao() && !escolher(op))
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
        if (dentro(voltar) && (botao() || acao(Acao::ENTER)))
            break;
        passadas.mostrar(buffer);
        clear(buffer);
    }
    passadas.encerrar();
}

void Menu::Recordes()
{
    // As the credits, over the records' board, with what the program writes.
    Passadas passadas(Laco::CREDITOS);
    bool primeira = true;
    while (passadas.seguir()) {
        draw_sprite(buffer, fundorecordes, 0, 0);
        if (const DesenhoDosRecordes d = desenho_dos_recordes())
            d(buffer, primeira);
        primeira = false;
        if (dentro(voltar) && (botao() || acao(Acao::ENTER)))
            break;
        passadas.mostrar(buffer);
        clear(buffer);
    }
    passadas.encerrar();
}
