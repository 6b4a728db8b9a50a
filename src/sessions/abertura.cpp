/*
 * Opens a recording, reads its header and turns the settings stored there into options. Each
 * failure prints one line on stderr and returns its status, leaving the caller's options
 * untouched. The reader works on the handle kept in arquivo, so arquivo must outlive it.
 */
#include "sessions/abertura.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "loop/status.h"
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
    // errno was set to 0 for an ordinary file, so a stale EISDIR from earlier cannot refuse it;
    // after a failed open it still holds the reason.
    if (!arquivo.f || errno == EISDIR) {
        std::fprintf(stderr, "barcos: %s: cannot be read (%s)\n", caminho.c_str(),
                     std::strerror(errno));
        return status_ruim;
    }
    leitor.emplace(arquivo.f, caminho);
    // A header that is cut short has a status of its own, apart from one that is wrong.
    switch (leitor->cabecalho()) {
    case Leitor::PASSADA: break;
    case Leitor::CORTADO:
        std::fprintf(stderr, "barcos: %s\n", leitor->erro().c_str());
        return status_cortado;
    default:
        std::fprintf(stderr, "barcos: %s\n", leitor->erro().c_str());
        return status_ruim;
    }
    const Configuracao c = ler_configuracao(caminho + " (recorded settings)", leitor->ajustes());
    Ajustes a = resolver(c.definicoes);
    // Reading errors go ahead of resolving errors, so the one reported comes from the earlier
    // stage.
    a.erros.insert(a.erros.begin(), c.erros.begin(), c.erros.end());
    if (!a.erros.empty()) {
        std::fprintf(stderr, "barcos: %s\n", a.erros.front().c_str());
        return status_ruim;
    }
    opcoes = a.opcoes;
    // The answers come from the file, pads' among them.
    opcoes.controles = false;
    // A rerun adds nothing to the records of races.
    opcoes.recordes = false;
    return 0;
}

