#include "race_screen/tela.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Cenario.h"
#include "Personagem.h"
#include "loop/passadas.h"
#include "platform/imagens.h"
#include "platform/texto.h"
#include "race_screen/arquivo_de_recordes.h"
#include "race_rules/computador.h"
#include "race_rules/folha_de_boias.h"
#include "race_rules/resultado.h"
#include "race_screen/letreiros.h"
#include "state/regata.h"
#include "settings/idioma.h"
#include "settings/opcoes.h"

namespace {

// The records of this run, for the result screen when the file is not kept.
Recordes desta_vez;

std::string tempo(const Regata& r)
{
    const int t = decimos(r, opcoes().ritmo_da_regata);
    return std::to_string(t / 10) + "." + std::to_string(t % 10) + "s";
}

void boias(BITMAP* folha, BITMAP* buffer, const Regata& r)
{
    for (int i = 0; i < total_de_portas; ++i)
        if (porta_na_tela(r, i)) {
            // The rope between the two buoys, a float every few pixels: one gate.
            const Caixa esquerda = boia(r, i, 0), direita = boia(r, i, 1);
            const Recorte f = folha_de_boias::boia_do_cabo(r.dono[i]);
            const int y = esquerda.y + (esquerda.h - f.h) / 2;
            for (int x = esquerda.x + esquerda.l + 4; x + f.l <= direita.x - 2; x += folha_de_boias::passo_do_cabo)
                masked_blit(folha, buffer, f.x, f.y, x, y, f.l, f.h);
            for (int lado = 0; lado < 2; ++lado) {
                const Caixa b = boia(r, i, lado);
                const Recorte c = folha_de_boias::boia(r.dono[i]);
                masked_blit(folha, buffer, c.x, c.y, b.x, b.y, c.l, c.h);
            }
        }
}

// During the race: each player's gates in their colour, the race's time and
// the gates left along the top; the count-down in the middle.
void placar(const Letreiros& l, BITMAP* buffer, const Regata& r)
{
    for (int j = 0; j < 2; ++j) {
        const int x = j == 0 ? 130 : 670;
        Letreiros::centrado(buffer, l.jogador[j], x, 6);
        l.numero(buffer, j + 1, std::to_string(r.portas_tomadas[j]), x, 32);
    }
    l.numero(buffer, 0, tempo(r), 400, 6);
    Letreiros::centrado(buffer, l.faltam, 400, 48);
    l.numero(buffer, 0, std::to_string(portas_restantes(r)), 400, 74);
    if (r.contagem > 0) {
        Letreiros::centrado(buffer, l.contagem[2 - (r.contagem - 1) / 200], 400, 220);
        Letreiros::centrado(buffer, l.dica, 400, 470); // under the boats at their start
    }
    else if (r.passadas < 200)
        Letreiros::centrado(buffer, l.contagem[3], 400, 220);
    // The race held: its words on a band of the result panel's colour.
    if (BITMAP* aviso = r.perguntando ? l.pergunta : r.pausada ? l.pausa : nullptr) {
        const int x = 400 - aviso->w / 2 - 14;
        rectfill(buffer, x, 288, 799 - x, 288 + aviso->h + 22, makecol(10, 22, 50));
        Letreiros::centrado(buffer, aviso, 400, 300);
    }
}

// After it: the winner, both counts, the time, the course and its best.
void resultado(const Letreiros& l, BITMAP* buffer, const Regata& r, int melhor,
               const Recordes::Nivel* totais)
{
    rectfill(buffer, 130, 120, 669, 479, makecol(10, 22, 50));
    rect(buffer, 132, 122, 667, 477, makecol(170, 196, 228));
    Letreiros::centrado(buffer, l.vence[vencedor(r)], 400, 138);
    for (int j = 0; j < 2; ++j) {
        const int x = j == 0 ? 275 : 525;
        Letreiros::centrado(buffer, l.jogador[j], x, 186);
        l.numero(buffer, j + 1, std::to_string(r.portas_tomadas[j]), x, 212);
    }
    Letreiros::centrado(buffer, l.tempo, 275, 258);
    l.numero(buffer, 0, tempo(r), 275, 282);
    Letreiros::centrado(buffer, l.curso, 525, 258);
    l.numero(buffer, 0, std::to_string(r.curso), 525, 282);
    Letreiros::centrado(buffer, l.recorde, 400, 326);
    l.numero(buffer, 0, std::to_string(melhor) + "/" + std::to_string(total_de_portas), 400, 350);
    // In a series: each player's races won, and its winner after the last.
    const Serie& s = r.serie;
    if (s.acabou()) {
        Letreiros::centrado(buffer, l.serie_vence[vencedor_da_serie(s)], 400, 404);
    } else if (s.corridas) {
        Letreiros::centrado(buffer, l.serie, 400, 404);
        l.numero(buffer, 1, std::to_string(s.vitorias[0]), 300, 400);
        l.numero(buffer, 2, std::to_string(s.vitorias[1]), 500, 400);
        l.numero(buffer, 0, std::to_string(s.feitas) + "/" + std::to_string(s.corridas), 600, 400);
    } else if (totais) {
        // Against the computer, the person's races at its level so far.
        // Three columns: each word over its count.
        const int contas[] = {totais->ganhas, totais->perdidas, totais->empates};
        for (int i = 0; i < 3; ++i) {
            const int x = 220 + 180 * i;
            Letreiros::centrado(buffer, l.totais[i], x, 386);
            l.numero(buffer, 0, std::to_string(contas[i]), x, 404);
        }
    }
    Letreiros::centrado(buffer, l.teclas, 400, 448);
}

} // namespace

Anotada anotar_regata(const Regata& r)
{
    std::printf("%s\n", linha_do_resultado(r, opcoes().ritmo_da_regata).c_str());
    if (const std::string serie = linha_da_serie(r); !serie.empty())
        std::printf("%s\n", serie.c_str());
    std::fflush(stdout);
    const int* c = opcoes().computador;
    // Against one computer the records count the person's results at its
    // level, and the person's gates as the course's best, never the
    // computer's; two people count at level 0, the better one's gates; two
    // computers are not counted.
    if (c[0] && c[1])
        return {std::max(desta_vez.melhor(0, r.curso),
                         std::max(r.portas_tomadas[0], r.portas_tomadas[1])),
                false, {}};
    const int nivel = c[0] + c[1];
    const int pessoa = c[0] ? 2 : 1;
    const int portas = nivel ? r.portas_tomadas[pessoa - 1] : std::max(r.portas_tomadas[0], r.portas_tomadas[1]);
    const int v = vencedor(r);
    const int res = v == 0 ? 0 : v == pessoa ? 1 : -1;
    desta_vez.anotar(nivel, r.curso, portas, res);
    // --computer P:auto: the next race's level, told when it changes.
    int automatico = 0;
    if (nivel && opcoes().computador_auto[2 - pessoa]) {
        Opcoes o = opcoes();
        int& n = o.computador[2 - pessoa];
        automatico = nivel_seguinte(n, r.portas_tomadas[2 - pessoa], r.portas_tomadas[pessoa - 1]);
        if (automatico != n) {
            std::fprintf(stderr, "barcos: the computer now sails at level %d\n", automatico);
            n = automatico;
            definir_opcoes(o);
        }
    }
    const auto deste = [&](const Recordes& de) {
        return Anotada{de.melhor(nivel, r.curso), nivel > 0, de.niveis[nivel]};
    };
    if (!opcoes().recordes)
        return deste(desta_vez);
    const auto caminho = caminho_dos_recordes(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (!caminho)
        return deste(desta_vez);
    std::string aviso;
    // The records of 1.1.0 lay beside the installed game's data: moved once.
    if (const auto antigo = caminho_antigo_dos_recordes(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))
        if (mudar_recordes(*antigo, *caminho, aviso))
            std::fprintf(stderr, "barcos: the records moved from %s to %s\n", antigo->c_str(), caminho->c_str());
    const Recordes todos = anotar_no_arquivo(*caminho, nivel, r.curso, portas, res, aviso, automatico);
    // Told once a run: a file that cannot be written is not worth a line a race.
    static bool avisado = false;
    if (!aviso.empty() && !avisado) {
        std::fprintf(stderr, "barcos: %s\n", aviso.c_str());
        avisado = true;
    }
    return deste(todos);
}

Recordes recordes_para_mostrar()
{
    if (!opcoes().recordes)
        return desta_vez;
    const auto caminho = caminho_dos_recordes(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    return caminho ? recordes_do_arquivo(*caminho) : desta_vez;
}

namespace {

// The race's rules run on values; the objects show them.
void mostrar_nos_objetos(const Barco barcos[2], const Mar& m, Personagem& j1, Personagem& j2,
                         Cenario& mar)
{
    pintar_barco(barcos[0], j1);
    pintar_barco(barcos[1], j2);
    mar.setx(m.x);
    mar.sety(m.y);
    mar.setv(m.v);
    mar.setRV(m.RV);
}

} // namespace

namespace {

BITMAP* carregar_boias()
{
    BITMAP* folha = carregar_imagem("Arquivos//Imagens//Boias.bmp", folha_de_boias::largura,
                                    folha_de_boias::altura);
    if (!letras_carregadas()) {
        try {
            carregar_letras();
        } catch (const ImagemInvalida&) {
            destroy_bitmap(folha);
            throw;
        }
    }
    return folha;
}

} // namespace

namespace {

const PalavrasDaRegata& palavras() { return em_ingles() ? palavras_en : palavras_pt; }

} // namespace

PinturaDaRegata::PinturaDaRegata(int profundidade, int na_rede)
    : folha_(carregar_boias()),
      letreiros_(palavras(), profundidade, na_rede >= 0 ? palavras().teclas_na_rede[na_rede ? 1 : 0] : nullptr,
                 opcoes().computador)
{
}

PinturaDaRegata::~PinturaDaRegata() { destroy_bitmap(folha_); }

void PinturaDaRegata::boias(BITMAP* buffer, const Regata& r) const { ::boias(folha_, buffer, r); }

void PinturaDaRegata::placar(BITMAP* buffer, const Regata& r, int melhor,
                             const Recordes::Nivel* totais) const
{
    ::placar(letreiros_, buffer, r);
    if (r.terminada)
        resultado(letreiros_, buffer, r, melhor, totais);
}

void correr_regatas(BITMAP* buffer, Regata& r, Cenario& mar, Personagem& j1, Personagem& j2)
{
    const PinturaDaRegata pintura(bitmap_color_depth(buffer));
    Barco barcos[2] = {barco_de(j1), barco_de(j2)};
    Mar m = {mar.getx(), mar.gety(), mar.getv(), mar.getRV()};
    regata_do_jogo(r, opcoes().curso, opcoes().serie, barcos, m);
    mostrar_nos_objetos(barcos, m, j1, j2, mar);
    const Acao direcoes[2][4] = {
        {direcoes_j1.cima, direcoes_j1.baixo, direcoes_j1.direita, direcoes_j1.esquerda},
        {direcoes_j2.cima, direcoes_j2.baixo, direcoes_j2.direita, direcoes_j2.esquerda}};
    Anotada anotada;
    Passadas passadas(Laco::JOGO);
    const bool confirmar = opcoes().confirmar_esc;
    while (passadas.seguir([&](bool esc) { return sair_da_regata(r, esc, confirmar); })) {
        mar.Desenha();
        pintura.boias(buffer, r);
        j1.Desenha();
        j2.Desenha();
        pintura.placar(buffer, r, anotada.melhor, anotada.contra ? &anotada.totais : nullptr);
        passadas.mostrar(buffer);
        const bool corria = !r.terminada;
        // The race's keys, asked as the pass needs them.
        const bool pausa = corria && acao(Acao::PAUSA);
        const bool enter = (!corria || r.perguntando) && acao(Acao::ENTER);
        passo_do_jogo_da_regata(r, barcos, m, opcoes().giro_centrado, pausa, enter,
                                [&](int j, int d) { return acao(direcoes[j][d]); });
        mostrar_nos_objetos(barcos, m, j1, j2, mar);
        if (corria && r.terminada)
            anotada = anotar_regata(r);
        clear_bitmap(buffer);
    }
    passadas.encerrar();
}
