/*
 * Builds the program's objects, loads their pictures, wires them together and runs the menu, all
 * from the constructor. The graphics come up first, then montar_jogo connects the game, boats and
 * menu, and Executar returns once the menu does.
 */
#include "Principal.h"

#include "platform/folha_de_barco.h"
#include "state/observados.h"
#include "platform/imagens.h"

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
    const folha_de_barco::Quadro& baixo = folha_de_barco::baixo;
    // Sheet frames are twice the screen size, so a frame 60 wide and 100 high gives l = 30 and h =
    // 50; Desenha doubles them again to read the sheet.
    p.seth(static_cast<short>(baixo.h / 2));
    p.setl(static_cast<short>(baixo.l / 2));
    p.setx(x);
    p.sety(250);
    p.setvx(1);
    p.setvy(1);
    p.setsx(static_cast<short>(baixo.x));
    p.setsy(static_cast<short>(baixo.y));
}

Principal::Principal(SoMembros) {}

Principal::Principal() : Principal(SoMembros{}) { Executar(); }

Principal::~Principal()
{
    grafico.deinit();
    // The objects go now: nothing may sum them up after.
    observar_estado(nullptr, nullptr, nullptr);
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
    // Comes first because the boats and the menu are all handed the game's buffer below.
    jogo.Inicializar();
    preparar_barco(jogador, carregar_imagem(folha1, folha_l, folha_h), jogo.getbuffer(), 250);
    preparar_barco(jogador2, carregar_imagem(folha2, folha_l, folha_h), jogo.getbuffer(), 450);
    // The menu borrows this buffer but destroys its three pictures, so each of them needs its own
    // load.
    menu.setbuffer(jogo.getbuffer());
    menu.setfundoraiz(carregar_imagem("Arquivos//Imagens//Menuraiz.bmp", 1, 1));
    menu.setfundocreditos(carregar_imagem("Arquivos//Imagens//Menucreditos.bmp", 1, 1));
    // The cursor is a second load of player 1's sheet, not the boat's image.
    menu.setcursor(carregar_imagem(folha1, folha_l, folha_h));
    menu.setjogo(&jogo);
    jogo.setjogadores(&jogador, &jogador2);
    jogador.setoutro(&jogador2);
    jogador2.setoutro(&jogador);
    // Done last, once the objects it exposes are fully wired.
    observar_estado(&jogo, &jogador, &jogador2);
}
