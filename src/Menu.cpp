#include "Menu.h"

#include "Jogo.h"
#include "platform/espera.h"
#include "platform/folha_de_barco.h"
#include "loop/contexto.h"
#include "state/passo.h"
#include "state/zonas.h"
#include "loop/passadas.h"

namespace {

// The credits or the records run by themselves, not from the root menu's
// step, are entered as the menu enters them.
void entrar_por_si(Estado& e, Tela t)
{
    if (e.tela == t)
        return;
    e.regras = regras_em_vigor();
    entrar_na_tela(e, t);
}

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
    // The state as the program starts, over the objects as they stand.
    Estado& e = estado_em_curso();
    e = estado_inicial(regras_em_vigor());
    if (jogo)
        jogo->lerobjetos(e);
    // The game's three options; with races four, over a picture of their own.
    const OpcoesDaRaiz raiz = opcoes_da_raiz(e.regras.regata);
    BITMAP* fundo = raiz.total == 4 && fundoregata ? fundoregata : fundoraiz;
    auto desenha_cursor = [&](int op) {
        // The cursor is the right frame of player 1's sheet, shrunk to 111 x 40.
        const folha_de_barco::Quadro& q = folha_de_barco::direita;
        const OpcaoDaRaiz& o = raiz.opcoes[op - 1];
        masked_stretch_blit(cursor, buffer, q.x, q.y, q.l, q.h, o.cursor_x, o.cursor_y, 111, 40);
    };
    Passadas passadas(Laco::RAIZ);
    while (passadas.seguir(e)) {
        draw_sprite(buffer, fundo, 0, 0);
        desenha_cursor(e.opcao);
        // The rest of the pass, in stretches: each ends where the pass runs
        // another screen or rests, or at the pass's end.
        while (true) {
            resto_do_passo(e, fonte_em_uso());
            switch (e.tela) {
            case Tela::FIM: return;
            case Tela::JOGO: jogo->Iniciar(); break;
            case Tela::CREDITOS: Creditos(); break;
            case Tela::RECORDES: Recordes(); break;
            case Tela::RAIZ:
                if (e.retomada == Retomada::APOS_DESCANSO)
                    descansar(200);
                break;
            }
            if (no_topo(e))
                break;
            retomar_passada(Laco::RAIZ);
        }
        passadas.mostrar(buffer);
        clear(buffer);
    }
}

void Menu::Creditos()
{
    Estado& e = estado_em_curso();
    entrar_por_si(e, Tela::CREDITOS);
    Passadas passadas(Laco::CREDITOS);
    while (passadas.seguir(e)) {
        draw_sprite(buffer, fundocreditos, 0, 0);
        resto_do_passo(e, fonte_em_uso());
        if (e.tela != Tela::CREDITOS)
            break;
        passadas.mostrar(buffer);
        clear(buffer);
    }
    passadas.encerrar(e);
}

void Menu::Recordes()
{
    // As the credits, over the records' board, with what the program writes.
    Estado& e = estado_em_curso();
    entrar_por_si(e, Tela::RECORDES);
    Passadas passadas(Laco::CREDITOS);
    bool primeira = true;
    while (passadas.seguir(e)) {
        draw_sprite(buffer, fundorecordes, 0, 0);
        if (const DesenhoDosRecordes& d = contexto().recordes)
            d(buffer, primeira);
        primeira = false;
        resto_do_passo(e, fonte_em_uso());
        if (e.tela != Tela::RECORDES)
            break;
        passadas.mostrar(buffer);
        clear(buffer);
    }
    passadas.encerrar(e);
}
