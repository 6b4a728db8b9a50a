/*
 * Finds, loads and keeps the ghost of a course, one file per course. Loading reads the whole file,
 * decodes it and then tests it against the run about to start. A refused ghost gives no value and
 * a reason in `aviso`, while a missing file gives no value and an empty `aviso`. Saving encodes
 * the run and writes it, making the folders first.
 */
#include "race_screen/arquivo_do_fantasma.h"

#include <cerrno>
#include <cstring>

#include "platform/pastas.h"
#include "platform/arquivo_inteiro.h"
#include "state/corrida_do_fantasma.h"

std::optional<std::string> caminho_do_fantasma(const char* xdg, const char* home, int curso)
{
    // Course 7 gives "/barcos/ghosts/course-7.ghost" under either base.
    const std::string nome = "/barcos/ghosts/course-" + std::to_string(curso) + ".ghost";
    if (absoluto(xdg))
        return std::string(xdg) + nome;
    if (absoluto(home))
        return std::string(home) + "/.local/state" + nome;
    return std::nullopt;
}

std::optional<Fantasma> carregar_fantasma(const std::string& caminho, int curso, bool centrado,
                                          std::string& aviso)
{
    aviso.clear();
    std::string texto;
    bool existe = false;
    if (!ler_inteiro(caminho, max_tamanho_do_fantasma, texto, existe)) {
        aviso = "cannot read the ghost " + caminho + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!existe)
        return std::nullopt;
    Fantasma f;
    int versao = 0;
    // Each refusal goes through here, so that the reason is in `aviso` whenever a file that was
    // read is turned down.
    const auto nao = [&](const std::string& porque) {
        aviso = "the ghost " + caminho + " " + porque + ": it is not shown; the course's best is kept";
        return std::nullopt;
    };
    switch (ler_fantasma(texto, f, versao)) {
    case LeituraDoFantasma::ALHEIO: return nao("is not a ghost of this game");
    case LeituraDoFantasma::DANIFICADO: return nao("is damaged");
    case LeituraDoFantasma::OUTRA_VERSAO:
        return nao("is of version " + std::to_string(versao) + " of the ghosts, sailed by other rules (this game's: version " +
                   std::to_string(versao_do_fantasma) + ")");
    case LeituraDoFantasma::CERTO: break;
    }
    // The fields of `f` are compared only after CERTO; the other readings have returned by now.
    if (f.curso != curso)
        return nao("is of course " + std::to_string(f.curso) + ", not " + std::to_string(curso));
    if (f.centrado != centrado)
        return nao(std::string("was sailed ") + (f.centrado ? "with" : "without") +
                   " centred turns, this run " + (centrado ? "with" : "without") + " them");
    if (!conferir(f))
        return nao("does not sail to its own score (damaged)");
    return f;
}

bool guardar_fantasma(const std::string& caminho, const Fantasma& f, std::string& aviso)
{
    // The folder is what stands before the last slash: ".../ghosts/course-7.ghost" gives
    // ".../ghosts".
    const std::string pasta = caminho.substr(0, caminho.rfind('/'));
    // The file is written only once its folder is there; a failure of either step ends in the one
    // message below.
    if (criar_pastas(pasta) && gravar_inteiro(caminho, escrever_fantasma(f)))
        return true;
    aviso = "cannot keep the ghost " + caminho + " (" + std::strerror(errno) + ")";
    return false;
}
