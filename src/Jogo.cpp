/*
 * Runs the race's screen, with an Estado holding the positions while the Cenario and the boats
 * serve as its drawable copy. Tela1 enters the game if needed, copies the state into the objects,
 * then gives the loop to laco_da_regata through a Rosto or runs its own: draw, show, step the
 * state, copy it back. Inicializar and setjogadores have to come before Tela1.
 */
#include "Jogo.h"

#include "Jogador.h"
#include "Jogador2.h"
#include "loop/contexto.h"
#include "loop/passadas.h"
#include "platform/imagens.h"
#include "state/passo.h"

namespace {

// The sea and the boats as the race's loop sees them.
class Rosto : public RostoDoJogo {
public:
    Rosto(Jogo& jogo, Jogador& j1, Jogador2& j2) : jogo_(jogo), barcos_{&j1, &j2} {}
    BITMAP* buffer() override { return jogo_.getbuffer(); }
    void desenhar_mar() override { jogo_.getcenario()->Desenha(); }
    void desenhar_barco(int j) override { barcos_[j]->Desenha(); }
    BITMAP* folha_do_barco(int j) override { return barcos_[j]->getimg(); }
    void mostrar(const Estado& e) override { jogo_.mostrarestado(e); }

private:
    Jogo& jogo_;
    // Index 0 is player 1 and 1 is player 2, as in Estado's barcos.
    Personagem* barcos_[2];
};

} // namespace

Regras regras_em_vigor()
{
    const Contexto& c = contexto();
    Regras r = regras_de(c.opcoes);
    // The rule stays on only when a loop for it is set, because Tela1 calls laco_da_regata without
    // testing it.
    r.regata = r.regata && bool(c.laco_da_regata);
    return r;
}

Jogo::Jogo() {}

Jogo::~Jogo() { destroy_bitmap(buffer); }

void Jogo::Inicializar()
{
    buffer = criar_buffer(800, 600);
    cenario.setbuffer(buffer);
    cenario.setimg(carregar_imagem("Arquivos//Imagens//mar.bmp", 1, 1));
    const Mar m = mar_inicial();
    cenario.setx(m.x);
    cenario.sety(m.y);
    cenario.setv(m.v);
    cenario.setRV(m.RV);
}

void Jogo::Iniciar() { Tela1(); }

void Jogo::Tela1()
{
    Estado& e = estado_em_curso();
    // Run by itself, not from the root menu's step: the objects as they
    // stand, and a game entered as the menu enters it.
    if (e.tela != Tela::JOGO) {
        e.regras = regras_em_vigor();
        // Without this, mostrarestado below would overwrite the objects' own positions with
        // whatever e held.
        lerobjetos(e);
        entrar_na_tela(e, Tela::JOGO);
    }
    // Needed before the first pass, which draws the objects before any step has run.
    mostrarestado(e);
    if (e.regras.regata) {
        Rosto rosto(*this, *jogador, *jogador2);
        contexto().laco_da_regata(rosto);
        return;
    }
    Passadas passadas(Laco::JOGO);
    while (passadas.seguir(e)) {
        cenario.Desenha();
        jogador->Desenha();
        jogador2->Desenha();
        passadas.mostrar(buffer);
        // Both boats' tests on the positions just shown, the sea, the boats.
        resto_do_passo(e, fonte_em_uso());
        mostrarestado(e);
        clear_bitmap(buffer);
    }
    passadas.encerrar(e);
}

// The boats are borrowed, not destroyed here. Tela1 dereferences both, though lerobjetos and
// mostrarestado skip a null one.
void Jogo::setjogadores(Jogador* j1, Jogador2* j2)
{
    jogador = j1;
    jogador2 = j2;
}

BITMAP* Jogo::getbuffer() { return buffer; }
Cenario* Jogo::getcenario() { return &cenario; }

void Jogo::lerobjetos(Estado& e)
{
    if (jogador)
        e.barcos[0] = barco_de(*jogador);
    if (jogador2)
        e.barcos[1] = barco_de(*jogador2);
    e.mar = {cenario.getx(), cenario.gety(), cenario.getv(), cenario.getRV()};
}

void Jogo::mostrarestado(const Estado& e)
{
    if (jogador)
        pintar_barco(e.barcos[0], *jogador);
    if (jogador2)
        pintar_barco(e.barcos[1], *jogador2);
    cenario.setx(e.mar.x);
    cenario.sety(e.mar.y);
    cenario.setv(e.mar.v);
    cenario.setRV(e.mar.RV);
}
