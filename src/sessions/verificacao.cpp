/*
 * Checks a recorded session without the window by stepping a state of its own through the file's
 * commands. Each pass goes through reading, stepping, summing and, where the file stores a mark,
 * comparing. After the end marker the state must have reached the program's end and the full final
 * summary must agree. The first difference ends the check with its own exit status. In sync test
 * mode each step is also repeated from a saved state.
 */
#include "sessions/verificacao.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "loop/status.h"
#include "sessions/abrir_gravacao.h"
#include "sessions/regras_no_resumo.h"
#include "sessions/reprodutor.h"
#include "race_rules/resultado.h"
#include "state/passo.h"
#include "state/resumo.h"

namespace {

const char* nome_da_tela(Tela t)
{
    switch (t) {
    case Tela::RAIZ: return nome_do_laco(Laco::RAIZ);
    case Tela::CREDITOS: return nome_do_laco(Laco::CREDITOS);
    case Tela::RECORDES: return "the records";
    case Tela::JOGO: return nome_do_laco(Laco::JOGO);
    case Tela::FIM: break;
    }
    // Tela::FIM has no loop to name, so it leaves the switch and gets this text.
    return "the program's end";
}

int falha_de_leitura(const Leitor& leitor, Leitor::Resultado r, std::uint64_t resumo)
{
    if (r == Leitor::CORTADO) {
        // The reader hands out passes until the cut, and those were already checked as they came,
        // so the state reached is still worth telling.
        std::fprintf(stderr, "barcos: %s; the passes before agree (state %s)\n",
                     leitor.erro().c_str(), hex(resumo).c_str());
        return status_cortado;
    }
    std::fprintf(stderr, "barcos: %s\n", leitor.erro().c_str());
    return status_ruim;
}

} // namespace

int verificar_sessao(const std::string& caminho, bool sincronia, const Salvamento& salvamento)
{
    Arquivo arquivo;
    std::optional<Leitor> leitor;
    Opcoes opcoes;
    if (const int s = abrir_sessao(caminho, arquivo, leitor, opcoes))
        return s;
    Estado e = estado_inicial(regras_de(opcoes));
    std::uint64_t resumo = resumo_inicial;
    const std::uint64_t misturado = mistura(opcoes);
    // A summary that differs only by the race's settings names them.
    auto porque = [&](std::uint32_t guardado, const std::string& texto) {
        // resumo is captured by reference, so the search uses the summary at the moment of the
        // difference. Free sailing mixes nothing, and its differences keep the plain text.
        const std::string r = opcoes.regata ? regras_que_explicam(guardado, resumo, opcoes) : "";
        return r.empty() ? texto : "the file's settings were changed: " + r;
    };
    std::uint32_t n = 0;
    std::uint32_t conferido = 0; // the last pass whose stored summary agreed
    // n and e are read when this is called: the message names the last pass stepped and the loop
    // the state is in by then.
    auto difere = [&](const std::string& o_que) {
        std::fprintf(stderr, "barcos: %s: pass %u (%s) differs: %s\n", caminho.c_str(), n,
                     nome_do_laco(e.laco), o_que.c_str());
        return status_difere;
    };

    const auto inicio = std::chrono::steady_clock::now();
    while (true) {
        Comando c;
        bool tem_marco = false;
        std::uint32_t marco = 0;
        const Leitor::Resultado r = leitor->proxima(c, tem_marco, marco);
        if (r == Leitor::FIM)
            break;
        if (r != Leitor::PASSADA)
            return falha_de_leitura(*leitor, r, resumo);
        // Looked at before n is raised, so a file with passes left over names the last pass that
        // the game did run.
        if (e.tela == Tela::FIM)
            return difere("the game ended after it, the file goes on");
        ++n;
        // Noted before the step, because the result is due only on the pass that takes terminada
        // from false to true; later passes of the same screen print nothing.
        const bool corria = e.regras.regata && e.tela == Tela::JOGO && !e.regata.terminada;
        if (sincronia) {
            // As with passo() below, e must come out one pass further on, for the summary is taken
            // from it next. An empty text means the two steps agreed.
            const std::string d = passo_duplo(e, c, salvamento);
            if (!d.empty()) {
                std::fprintf(stderr, "barcos: %s: sync test: pass %u (%s) differs when stepped "
                                     "again from its saved state: %s\n",
                             caminho.c_str(), n, nome_do_laco(e.laco), d.c_str());
                return status_sincronia;
            }
        } else {
            passo(e, c);
        }
        // A race that ends prints its line, as it did in the game.
        if (corria && e.regata.terminada) {
            std::printf("%s\n", linha_do_resultado(e.regata, opcoes.ritmo_da_regata).c_str());
            if (const std::string serie = linha_da_serie(e.regata); !serie.empty())
                std::printf("%s\n", serie.c_str());
        }
        // Every pass goes into the chain, marked or not, so a difference in pass 61 still shows at
        // the mark after pass 120.
        resumo = resumo_do_estado(resumo, e);
        if (tem_marco) {
            // Only the mixed value is compared; resumo itself stays unmixed, since the next pass
            // is chained onto it.
            if (static_cast<std::uint32_t>(resumo ^ misturado) != marco)
                return difere(porque(marco, "the state after it is not the recorded one (summary " +
                                                hex(static_cast<std::uint32_t>(resumo ^ misturado), 8) +
                                                ", recorded " + hex(marco, 8) + "; it agreed after pass " +
                                                std::to_string(conferido) + ")"));
            conferido = n;
        }
    }
    const std::chrono::duration<double> tempo = std::chrono::steady_clock::now() - inicio;
    // The end marker came while the game still had a screen to run, so the recording is shorter
    // than the session it claims to hold.
    if (e.tela != Tela::FIM)
        return difere("the recorded session ends here, the game goes on to " +
                      std::string(nome_da_tela(e.tela)));
    if ((resumo ^ misturado) != leitor->resumo_final())
        return difere(porque(static_cast<std::uint32_t>(leitor->resumo_final()),
                             "the final state is " + hex(resumo ^ misturado, 16) + ", the file recorded " +
                                 hex(leitor->resumo_final(), 16)));
    if (sincronia) {
        std::printf("sync test: %u passes, 0 differences\n", n);
        return 0;
    }
    // A clock that shows no time passed gives a rate of 0 instead of a division by zero.
    const double por_segundo = tempo.count() > 0 ? n / tempo.count() : 0;
    // The state printed is the unmixed summary, so for a race it is not the number stored in the
    // file.
    std::printf("verified %u passes, final state %s, %.0f passes a second\n", n,
                hex(resumo).c_str(), por_segundo);
    return 0;
}
