#include "Principal.h"

#include "sessions/estado.h"
#include "platform/imagens.h"
#include "settings/idioma.h"
#include "settings/opcoes.h"
#include "textos/controles_na_tela.h"

namespace {

const char* const folha1 = "Arquivos//Imagens//Objeto1b.bmp";
const char* const folha2 = "Arquivos//Imagens//Objeto2b.bmp";

// Every frame of a boat sheet must lie inside it.
constexpr int folha_l = 703;
constexpr int folha_h = 359;

} // namespace

void preparar_barco(Personagem& p, BITMAP* folha, BITMAP* buffer, short x)
{
    p.setimg(folha);
    p.setbuffer(buffer);
    p.seth(177);
    p.setl(65);
    p.setx(x);
    p.sety(250);
    p.setvx(1);
    p.setvy(1);
    p.setsx(11);
    p.setsy(5);
}

Principal::Principal() { Executar(); }

Principal::~Principal() { grafico.deinit(); }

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
    menu.setfundoraiz(carregar_imagem(imagem_com_palavras("Menuraiz.bmp").c_str(), 1, 1));
    BITMAP* creditos = carregar_imagem(imagem_com_palavras("Menucreditos.bmp").c_str(), 1, 1);
    menu.setfundocreditos(creditos);
    // Written once, as the settings do not change while the game runs.
    if (mostrar_controles(opcoes()) && creditos->w >= 800 && creditos->h >= 600)
        escrever_controles(creditos, opcoes(), em_ingles());
    // The cursor is a second load of player 1's sheet, not the boat's image.
    menu.setcursor(carregar_imagem(folha1, folha_l, folha_h));
    menu.setjogo(&jogo);
    jogo.setjogadores(&jogador, &jogador2);
    jogador.setoutro(&jogador2);
    jogador2.setoutro(&jogador);
    observar_estado(&jogo, &jogador, &jogador2);
}
