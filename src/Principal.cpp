#include "Principal.h"

#include "platform/folha_de_barco.h"
#include "state/estado.h"
#include "platform/imagens.h"
#include "settings/idioma.h"
#include "loop/contexto.h"
#include "settings/opcoes.h"
#include "words/controles_na_tela.h"

namespace {

const char* const folha1 = "Arquivos//Imagens//Objeto1b.bmp";
const char* const folha2 = "Arquivos//Imagens//Objeto2b.bmp";

// Every frame of a boat sheet must lie inside it.
using folha_de_barco::folha_h;
using folha_de_barco::folha_l;

} // namespace

void preparar_barco(Personagem& p, BITMAP* folha, BITMAP* buffer, short x)
{
    p.setimg(folha);
    p.setbuffer(buffer);
    // The start values of the state's boat, set one by one.
    const Barco b = barco_inicial(x);
    p.seth(b.h);
    p.setl(b.l);
    p.setx(b.x);
    p.sety(b.y);
    p.setvx(b.vx);
    p.setvy(b.vy);
    p.setsx(b.sx);
    p.setsy(b.sy);
}

Principal::Principal(SoMembros) {}

Principal::Principal() : Principal(SoMembros{}) { Executar(); }

Principal::~Principal()
{
    grafico.deinit();
}

void Principal::Executar()
{
    Inicializar();
    menu.Iniciar();
}

void Principal::Inicializar()
{
    grafico.init();
    montar_jogo(menu, jogo, jogador, jogador2);
}

void montar_jogo(Menu& menu, Jogo& jogo, Jogador& jogador, Jogador2& jogador2)
{
    jogo.Inicializar();
    preparar_barco(jogador, carregar_imagem(folha1, folha_l, folha_h), jogo.getbuffer(), 250);
    preparar_barco(jogador2, carregar_imagem(folha2, folha_l, folha_h), jogo.getbuffer(), 450);
    menu.setbuffer(jogo.getbuffer());
    menu.setfundoraiz(carregar_imagem(imagem_com_palavras(opcoes(), "Menuraiz.bmp").c_str(), 1, 1));
    BITMAP* creditos = carregar_imagem(imagem_com_palavras(opcoes(), "Menucreditos.bmp").c_str(), 1, 1);
    menu.setfundocreditos(creditos);
    // Written once, as the settings do not change while the game runs.
    if (mostrar_controles(opcoes()) && creditos->w >= 800 && creditos->h >= 600)
        escrever_controles(creditos, opcoes(), em_ingles(opcoes()));
    // With races, the menu of four options and the records' board, after
    // the specified loads.
    if (opcoes().regata) {
        menu.setfundoregata(carregar_imagem(imagem_com_palavras(opcoes(), "Menuregata.bmp").c_str(), 1, 1));
        menu.setfundorecordes(carregar_imagem(imagem_com_palavras(opcoes(), "Menurecordes.bmp").c_str(), 1, 1));
    }
    // The cursor is a second load of player 1's sheet, not the boat's image.
    menu.setcursor(carregar_imagem(folha1, folha_l, folha_h));
    menu.setjogo(&jogo);
    jogo.setjogadores(&jogador, &jogador2);
    jogador.setoutro(&jogador2);
    jogador2.setoutro(&jogador);
}
