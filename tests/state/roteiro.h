// Shared by the tests that run the game's own classes on commands.
#ifndef TESTS_STATE_ROTEIRO_H
#define TESTS_STATE_ROTEIRO_H

#include <functional>
#include <random>
#include <vector>

#include "Principal.h"
#include "loop/perguntas.h"
#include "input/fonte.h"
#include "loop/contexto.h"
#include "state/zonas.h"

// What the game's objects show after a stretch, with the running state's
// menu and loop: set while jogar_sem_tela runs.
inline std::function<Estado()> retrato_dos_objetos;

// Commands that wander through every screen: the pointer mostly over a zone,
// Enter and clicks now and then, both players steering, Escape seldom; after
// `n` stretches Escape every other stretch until the program ends.
class Roteiro : public FonteDeComandos {
public:
    Roteiro(unsigned semente, int n) : sorte(semente), n(n) {}

    std::vector<Comando> comandos;
    std::vector<Estado> depois; // what the classes hold after each stretch

protected:
    Comando encher(Laco laco, bool) override
    {
        if (!comandos.empty())
            depois.push_back(retrato_dos_objetos());
        Comando c;
        if (static_cast<int>(comandos.size()) >= n) {
            c.esc = comandos.size() % 2 == 0;
        } else {
            const Zona zonas[] = {zonas_da_raiz[0], zonas_da_raiz[1], zonas_da_raiz[2],
                                  zona_de_voltar};
            // The zone that leaves, seldom.
            const unsigned k = sorte() % 40;
            const Zona& z = zonas[k == 0 ? 2 : k % 3 == 0 ? 3 : k % 2];
            c.ponteiro_x = static_cast<short>(z.x1 - 2 + static_cast<int>(sorte() % (z.x2 - z.x1 + 5)));
            c.ponteiro_y = static_cast<short>(z.y1 - 2 + static_cast<int>(sorte() % (z.y2 - z.y1 + 5)));
            c.enter = sorte() % 9 == 0;
            c.botao = sorte() % 13 == 0;
            c.menu_cima = sorte() % 17 == 0;
            c.menu_baixo = sorte() % 17 == 0;
            // Escape leaves the root menu only at the end.
            c.esc = laco != Laco::RAIZ && sorte() % 60 == 0;
            for (Parte& p : c.jogador)
                for (bool& d : p.direcao)
                    d = sorte() % 3 == 0;
        }
        comandos.push_back(c);
        return c;
    }

public:
    void terminar() { depois.push_back(retrato_dos_objetos()); }

private:
    std::mt19937 sorte;
    int n;
};

// The program's objects wired and the root menu run, headless (the caller
// has the blank pictures and no waits), on `fonte`; `ao_fim` runs once the
// menu is left, while the objects are still there.
inline void jogar_sem_tela(Fonte& fonte, const std::function<void()>& ao_fim)
{
    usar_fonte(&fonte);
    {
        Menu menu;
        Jogo jogo;
        Jogador jogador;
        Jogador2 jogador2;
        montar_jogo(menu, jogo, jogador, jogador2);
        retrato_dos_objetos = [&] {
            Estado e = estado_em_curso();
            jogo.lerobjetos(e);
            return e;
        };
        menu.Iniciar();
        ao_fim();
        retrato_dos_objetos = nullptr;
    }
    usar_fonte(nullptr);
}

#endif
