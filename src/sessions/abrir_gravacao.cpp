/*
 * Opens a recorded session for replay and rebuilds the options it was played with. The stream is
 * opened, the header read through the Leitor, and the recorded settings text parsed and resolved
 * like a configuration. Each failure prints one line on stderr and returns a nonzero status picked
 * by its kind.
 */
#include "sessions/abrir_gravacao.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "loop/status.h"
#include "settings/citacao.h"
#include "sessions/formato.h"
#include "settings/configuracao.h"

int abrir_sessao(const std::string& caminho, Arquivo& arquivo, std::optional<Leitor>& leitor,
                 Opcoes& opcoes)
{
    arquivo.f = std::fopen(caminho.c_str(), "rb");
    // A folder opens, and reads as nothing: say what it is.
    struct stat info;
    if (arquivo.f && fstat(fileno(arquivo.f), &info) == 0 && S_ISDIR(info.st_mode))
        errno = EISDIR;
    else if (arquivo.f)
        errno = 0;
    if (!arquivo.f || errno == EISDIR) {
        std::fprintf(stderr, "barcos: %s: cannot be read (%s)\n", citar(caminho).c_str(),
                     std::strerror(errno));
        return status_ruim;
    }
    // The reader works on the stream that Arquivo closes in its destructor, so the Arquivo has to
    // outlive all reading.
    leitor.emplace(arquivo.f, citar(caminho));
    switch (leitor->cabecalho()) {
    case Leitor::PASSADA: break;
    case Leitor::CORTADO:
        std::fprintf(stderr, "barcos: %s\n", leitor->erro().c_str());
        return status_cortado;
    default:
        std::fprintf(stderr, "barcos: %s\n", leitor->erro().c_str());
        return status_ruim;
    }
    const Configuracao c = ler_configuracao(citar(caminho) + " (recorded settings)", leitor->ajustes());
    Ajustes a = resolver(c.definicoes);
    // Parsing errors go ahead of resolving ones, since only the first is printed.
    a.erros.insert(a.erros.begin(), c.erros.begin(), c.erros.end());
    if (!a.erros.empty()) {
        std::fprintf(stderr, "barcos: %s\n", a.erros.front().c_str());
        return status_ruim;
    }
    if (a.opcoes.regata && leitor->versao_do_arquivo() < versao_do_formato) {
        std::fprintf(stderr,
                     "barcos: %s: a race recorded in format version %d, by older rules (its boats "
                     "could overlap and leave the window): it cannot be replayed by this game's "
                     "(format version %d)\n",
                     citar(caminho).c_str(), leitor->versao_do_arquivo(), versao_do_formato);
        return status_ruim;
    }
    // The caller's options are written only once every check has passed. The level conversion
    // below tests each old value once, so a recorded 2 becomes 3 and is not carried on to 5.
    opcoes = a.opcoes;
    // Format 3 knew three levels of the computer: today's 1, 3 and 5.
    if (leitor->versao_do_arquivo() == 3)
        for (int& nivel : opcoes.computador)
            nivel = nivel == 2 ? 3 : nivel == 3 ? 5 : nivel;
    // The answers come from the file, pads' among them.
    opcoes.controles = false;
    // A rerun adds nothing to the records of races.
    opcoes.recordes = false;
    return 0;
}

