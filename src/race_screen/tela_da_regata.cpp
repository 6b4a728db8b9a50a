#include "race_screen/tela_da_regata.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/pastas.h"
#include "loop/passadas.h"
#include "platform/imagens.h"
#include "platform/texto.h"
#include "race_screen/arquivo_de_recordes.h"
#include "race_screen/arquivo_do_fantasma.h"
#include "race_screen/fantasma_na_tela.h"
#include "race_rules/computador.h"
#include "race_rules/folha_de_boias.h"
#include "race_rules/resultado.h"
#include "race_screen/letreiros.h"
#include "loop/contexto.h"
#include "state/passo.h"
#include "state/passo_da_regata.h"
#include "settings/idioma.h"
#include "settings/opcoes.h"

namespace {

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
        // Alone, the points stand in player 2's place.
        if (j == 1 && r.sozinho) {
            Letreiros::centrado(buffer, l.pontos, x, 6);
            l.numero(buffer, 0, std::to_string(pontos_de_precisao(r, 0)), x, 32);
            continue;
        }
        Letreiros::centrado(buffer, l.jogador[j], x, 6);
        l.numero(buffer, j + 1, std::to_string(r.portas_tomadas[j]), x, 32);
    }
    // Alone, each gate taken shows its precision points beside it as it
    // goes down the screen.
    for (int i = 0; r.sozinho && i < total_de_portas; ++i)
        if ((r.dono[i] & 1) && porta_na_tela(r, i)) {
            const Caixa d = boia(r, i, 1);
            std::string t = std::to_string(r.precisao[0][i]);
            t.insert(t.begin(), '+');
            l.numero(buffer, 0, t, d.x + d.l + 40, d.y - 2);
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

std::string com_sinal(int n)
{
    std::string t = std::to_string(n);
    if (n > 0)
        t.insert(t.begin(), '+');
    return t;
}

// After a run alone: the run's gates and points, the time and the course,
// the course's best before it and the difference.
void resultado_sozinho(const Letreiros& l, BITMAP* buffer, const Regata& r, const Anotada& a)
{
    Letreiros::centrado(buffer, a.novo ? l.novo_recorde : l.corrida, 400, 138);
    const int portas = r.portas_tomadas[0], pontos = pontos_de_precisao(r, 0);
    Letreiros::centrado(buffer, l.portas, 275, 186);
    l.numero(buffer, 1, std::to_string(portas) + "/" + std::to_string(total_de_portas), 275, 212);
    Letreiros::centrado(buffer, l.pontos, 525, 186);
    l.numero(buffer, 1, std::to_string(pontos), 525, 212);
    Letreiros::centrado(buffer, l.tempo, 275, 258);
    l.numero(buffer, 0, tempo(r), 275, 282);
    Letreiros::centrado(buffer, l.curso, 525, 258);
    l.numero(buffer, 0, std::to_string(r.curso), 525, 282);
    if (a.havia) {
        Letreiros::centrado(buffer, l.melhor, 400, 326);
        l.numero(buffer, 0, std::to_string(a.antes.portas) + "/" + std::to_string(total_de_portas), 275, 350);
        l.numero(buffer, 0, std::to_string(a.antes.pontos), 525, 350);
        Letreiros::centrado(buffer, l.diferenca, 400, 386);
        l.numero(buffer, 0, com_sinal(portas - a.antes.portas), 275, 404);
        l.numero(buffer, 0, com_sinal(pontos - a.antes.pontos), 525, 404);
    }
    Letreiros::centrado(buffer, l.teclas, 400, 448);
}

// After it: the winner, both counts, the time, the course and its best.
void resultado(const Letreiros& l, BITMAP* buffer, const Regata& r, const Anotada& a)
{
    rectfill(buffer, 130, 120, 669, 503, makecol(10, 22, 50));
    rect(buffer, 132, 122, 667, 501, makecol(170, 196, 228));
    if (r.sozinho)
        return resultado_sozinho(l, buffer, r, a);
    if (l.escolha)
        Letreiros::centrado(buffer, l.escolha, 400, 474);
    const int melhor = a.melhor;
    const Recordes::Nivel* totais = a.contra ? &a.totais : nullptr;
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


// Told once a run: a file that cannot be written is not worth a line a race.
void avisar(MemoriaDasRegatas& m, const std::string& aviso)
{
    if (!aviso.empty() && !m.avisado) {
        std::fprintf(stderr, "barcos: %s\n", aviso.c_str());
        m.avisado = true;
    }
}

std::optional<std::string> onde_ficam_os_recordes(MemoriaDasRegatas& m)
{
    const auto caminho = caminho_dos_recordes(pasta_de_estado(), pasta_de_casa());
    if (!caminho)
        return caminho;
    // The records of 1.1.0 lay beside the installed game's data: moved once.
    std::string aviso;
    if (const auto antigo = caminho_antigo_dos_recordes(pasta_de_dados(), pasta_de_casa()))
        if (mudar_recordes(*antigo, *caminho, aviso))
            std::fprintf(stderr, "barcos: the records moved from %s to %s\n", antigo->c_str(), caminho->c_str());
    avisar(m, aviso);
    return caminho;
}

// A run alone: a person's best run on the course is kept, its score in the
// records and its commands as the course's ghost; the computer's are not.
Anotada anotar_sozinho(MemoriaDasRegatas& m, const Regata& r, const Fantasma* esta)
{
    const int portas = r.portas_tomadas[0], pontos = pontos_de_precisao(r, 0);
    Anotada a;
    auto anotar = [&](Recordes& de) {
        if (const Recordes::Corrida* c = de.melhor_sozinho(r.curso)) {
            a.havia = true;
            a.antes = *c;
        }
        a.novo = de.anotar_sozinho(r.curso, portas, pontos);
    };
    if (opcoes().computador[0])
        return a;
    const auto caminho = opcoes().recordes ? onde_ficam_os_recordes(m) : std::nullopt;
    if (!caminho) {
        anotar(m.desta_vez);
        return a;
    }
    std::string aviso;
    mudar_no_arquivo(*caminho, anotar, aviso);
    if (a.novo && esta)
        if (const auto onde = caminho_do_fantasma(pasta_de_estado(), pasta_de_casa(), r.curso)) {
            Fantasma f = *esta;
            f.portas = portas;
            f.pontos = pontos;
            guardar_fantasma(*onde, f, aviso);
        }
    avisar(m, aviso);
    return a;
}

} // namespace

Anotada anotar_regata(MemoriaDasRegatas& m, const Regata& r, const Fantasma* esta)
{
    std::printf("%s\n", linha_do_resultado(r, opcoes().ritmo_da_regata).c_str());
    if (const std::string serie = linha_da_serie(r); !serie.empty())
        std::printf("%s\n", serie.c_str());
    std::fflush(stdout);
    if (r.sozinho)
        return anotar_sozinho(m, r, esta);
    const int* c = opcoes().computador;
    // Against one computer the records count the person's results at its
    // level, and the person's gates as the course's best, never the
    // computer's; two people count at level 0, the better one's gates; two
    // computers are not counted.
    if (c[0] && c[1]) {
        Anotada a;
        a.melhor = std::max(m.desta_vez.melhor(0, r.curso), std::max(r.portas_tomadas[0], r.portas_tomadas[1]));
        return a;
    }
    const int nivel = c[0] + c[1];
    const int pessoa = c[0] ? 2 : 1;
    const int portas = nivel ? r.portas_tomadas[pessoa - 1] : std::max(r.portas_tomadas[0], r.portas_tomadas[1]);
    // The person's result from a winner: 1 won, -1 lost, 0 a draw.
    const auto para_a_pessoa = [&](int vencedor) { return vencedor == 0 ? 0 : vencedor == pessoa ? 1 : -1; };
    const int res = para_a_pessoa(vencedor(r));
    m.desta_vez.anotar(nivel, r.curso, portas, res);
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
        Anotada a;
        a.melhor = de.melhor(nivel, r.curso);
        a.contra = nivel > 0;
        a.totais = de.niveis[nivel];
        return a;
    };
    // A series that ends counts for the person at the computer's level (by
    // player 1 between two people).
    std::optional<int> fim_da_serie;
    if (r.serie.acabou()) {
        fim_da_serie = para_a_pessoa(vencedor_da_serie(r.serie));
        m.desta_vez.anotar_serie(nivel, *fim_da_serie);
    }
    const auto caminho = opcoes().recordes ? onde_ficam_os_recordes(m) : std::nullopt;
    if (!caminho)
        return deste(m.desta_vez);
    std::string aviso;
    const Recordes todos = mudar_no_arquivo(
        *caminho,
        [&](Recordes& de) {
            de.anotar(nivel, r.curso, portas, res);
            if (automatico)
                de.automatico = automatico;
            if (fim_da_serie)
                de.anotar_serie(nivel, *fim_da_serie);
        },
        aviso);
    avisar(m, aviso);
    return deste(todos);
}

Recordes recordes_para_mostrar(const MemoriaDasRegatas& m)
{
    if (!opcoes().recordes)
        return m.desta_vez;
    const auto caminho = caminho_dos_recordes(pasta_de_estado(), pasta_de_casa());
    return caminho ? recordes_do_arquivo(*caminho) : m.desta_vez;
}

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


const PalavrasDaRegata& palavras() { return em_ingles(opcoes()) ? palavras_en : palavras_pt; }

} // namespace

PinturaDaRegata::PinturaDaRegata(int profundidade, int na_rede)
    : folha_(carregar_boias()),
      letreiros_(palavras(), profundidade, na_rede >= 0 ? palavras().teclas_na_rede[na_rede ? 1 : 0] : nullptr,
                 opcoes().computador, opcoes().fantasma)
{
}

PinturaDaRegata::~PinturaDaRegata() { destroy_bitmap(folha_); }

void PinturaDaRegata::boias(BITMAP* buffer, const Regata& r) const { ::boias(folha_, buffer, r); }

void PinturaDaRegata::placar(BITMAP* buffer, const Regata& r, const Anotada& anotada) const
{
    ::placar(letreiros_, buffer, r);
    if (r.terminada)
        resultado(letreiros_, buffer, r, anotada);
}

void correr_regatas(MemoriaDasRegatas& m, RostoDoJogo& jogo)
{
    // The step has started the game's race (the course it left, or the next).
    Estado& e = estado_em_curso();
    Regata& r = e.regata;
    BITMAP* buffer = jogo.buffer();
    const PinturaDaRegata pintura(bitmap_color_depth(buffer));
    // Alone, the run is noted and the course's ghost sails beside it (the
    // computer's run neither reads nor keeps one).
    std::optional<FantasmaNaTela> fantasma;
    const bool com_fantasma = r.sozinho && opcoes().recordes && !opcoes().computador[0];
    if (r.sozinho) {
        fantasma.emplace();
        fantasma->comecar(r.curso, e.regras.giro_centrado, com_fantasma);
    }
    Anotada anotada;
    Passadas passadas(Laco::JOGO);
    while (passadas.seguir(e)) {
        jogo.desenhar_mar();
        pintura.boias(buffer, r);
        if (fantasma)
            fantasma->desenhar(buffer, jogo.folha_do_barco(0));
        jogo.desenhar_barco(0);
        if (!r.sozinho)
            jogo.desenhar_barco(1);
        pintura.placar(buffer, r, anotada);
        passadas.mostrar(buffer);
        const bool corria = !r.terminada;
        // The race's keys, asked as the step needs them; player 1's held
        // directions are the ghost's command.
        unsigned char lance = 0;
        const bool passou = resto_do_passo(e, fonte_em_uso(), &lance);
        jogo.mostrar(e);
        if (fantasma) {
            if (!corria && !r.terminada)
                fantasma->comecar(r.curso, e.regras.giro_centrado, com_fantasma);
            else
                fantasma->seguir(passou, lance);
        }
        if (corria && r.terminada)
            anotada = anotar_regata(m, r, fantasma ? &fantasma->esta() : nullptr);
        clear_bitmap(buffer);
    }
    passadas.encerrar(e);
}
