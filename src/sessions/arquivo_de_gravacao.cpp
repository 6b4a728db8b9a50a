#include "sessions/arquivo_de_gravacao.h"

#include "platform/sistema.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "settings/citacao.h"

namespace {

// The one recording of this run whose hidden file must go if the program
// ends before the game starts (a missing display ends it with exit()).
ArquivoDeGravacao* pendente = nullptr;

void ao_sair()
{
    if (pendente)
        pendente->abandonar();
}

std::string porque(int erro) { return std::string(" (") + std::strerror(erro) + ")"; }

std::string parte_de(const std::string& caminho)
{
    const std::size_t barra = caminho.rfind('/');
    const std::size_t inicio = barra == caminho.npos ? 0 : barra + 1;
    return caminho.substr(0, inicio) + "." + caminho.substr(inicio) + ".part";
}

// Another program holds the lock of the file behind fd.
bool ocupado(int fd) { return flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; }

const char* const em_uso = ": another program is recording into this file";

} // namespace

ArquivoDeGravacao::~ArquivoDeGravacao()
{
    abandonar();
    if (alvo_ >= 0)
        ::close(alvo_);
}

bool ArquivoDeGravacao::abrir(const std::string& caminho, bool forcar, std::string& erro)
{
    const std::string nome = citar(caminho);
    caminho_ = caminho;
    forcar_ = forcar;
    struct stat info;
    const bool existe = ::stat(caminho.c_str(), &info) == 0;
    if (existe && S_ISDIR(info.st_mode)) {
        erro = nome + ": is a folder; give the name of a file to record into";
        return false;
    }
    if (existe && !forcar) {
        erro = nome + ": the file exists (--force writes over it)";
        return false;
    }
    if (existe && !S_ISREG(info.st_mode)) {
        // A device or a pipe: written as it is, never renamed nor removed.
        // A pipe with no reader is refused rather than waited on.
        const int fd = ::open(caminho.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            erro = nome + ": cannot be written" + porque(errno);
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        arquivo_ = ::fdopen(fd, "wb");
        if (!arquivo_) {
            erro = nome + ": cannot be written" + porque(errno);
            ::close(fd);
            return false;
        }
        confirmado_ = true;
        return true;
    }
    if (existe) {
        // Held until the rename, so that a second recorder sees it taken.
        alvo_ = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
        if (alvo_ >= 0 && ocupado(alvo_)) {
            erro = nome + em_uso;
            return false;
        }
    }

    parte_ = parte_de(caminho);
    int fd = ::open(parte_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    // One there already is another recorder's, or what a killed one left.
    if (fd < 0 && errno == EEXIST)
        fd = ::open(parte_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        erro = nome + ": cannot be created" + porque(errno);
        parte_.clear();
        return false;
    }
    struct stat aberto, agora;
    if (ocupado(fd) || ::fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode) ||
        ::stat(parte_.c_str(), &agora) != 0 || !mesmo_arquivo(agora, aberto)) {
        // Taken, or renamed away between the open and the lock: not ours.
        erro = nome + em_uso;
        parte_.clear();
        ::close(fd);
        return false;
    }
    aberto_ = aberto;
    if (::ftruncate(fd, 0) != 0 || !(arquivo_ = ::fdopen(fd, "wb"))) {
        erro = nome + ": cannot be created" + porque(errno);
        ::close(fd);
        abandonar();
        return false;
    }
    static const bool registrado = std::atexit(ao_sair) == 0;
    (void)registrado;
    pendente = this;
    return true;
}

bool ArquivoDeGravacao::confirmar(std::string& erro)
{
    if (confirmado_)
        return true;
    confirmado_ = true;
    if (pendente == this)
        pendente = nullptr;
    // Without --force a file that turned up meanwhile is kept.
    const int r = forcar_ ? renomear(parte_.c_str(), caminho_.c_str())
                          : ::renameat2(AT_FDCWD, parte_.c_str(), AT_FDCWD, caminho_.c_str(),
                                        RENAME_NOREPLACE);
    const int e = errno;
    if (alvo_ >= 0) {
        ::close(alvo_);
        alvo_ = -1;
    }
    if (r != 0) {
        erro = citar(caminho_) + ": cannot take the recording's name" +
               (e == EEXIST ? std::string(" (the file appeared meanwhile)") : porque(e)) +
               "; the recording stops";
        confirmado_ = false;
        abandonar();
        confirmado_ = true;
        return false;
    }
    parte_.clear();
    return true;
}

void ArquivoDeGravacao::abandonar()
{
    if (pendente == this)
        pendente = nullptr;
    if (confirmado_ || parte_.empty())
        return;
    // Only the very file this run wrote.
    struct stat info;
    if (::lstat(parte_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && mesmo_arquivo(info, aberto_))
        ::unlink(parte_.c_str());
    parte_.clear();
}
