/*
 * Keeps small files whole on disk through plain POSIX calls. Reading and writing both hold their
 * descriptors in a guard that closes them on every return, and both retry calls a signal
 * interrupted. Failures come back as false, with no exception thrown for them here.
 */
#include "platform/arquivo_inteiro.h"

#include "platform/sistema.h"

#include <cerrno>

namespace {

struct Descritor {
    int fd = -1;
    ~Descritor()
    {
        if (fd >= 0)
            close(fd);
    }
};

bool escrever_tudo(int fd, const std::string& texto)
{
    std::size_t feito = 0;
    while (feito < texto.size()) {
        const ssize_t n = write(fd, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool criar_pastas(const std::string& pasta)
{
    // Starts at 1 so a leading slash yields no empty name: "/a/b" makes "/a" at i = 2, then "/a/b"
    // at i = 4.
    for (std::size_t i = 1; i <= pasta.size(); ++i) {
        if (i < pasta.size() && pasta[i] != '/')
            continue;
        const std::string parte = pasta.substr(0, i);
        if (mkdir(parte.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool ler_inteiro(const std::string& caminho, std::size_t maximo, std::string& texto, bool& existe)
{
    Descritor d;
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat can tell
    // what it is.
    d.fd = open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    existe = d.fd >= 0 || errno != ENOENT;
    if (d.fd < 0)
        return errno == ENOENT;
    struct stat info;
    if (fstat(d.fd, &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode)) {
        texto = std::string(1, '\0');
        return true;
    }
    char bloco[8192];
    // Appends, so texto should arrive empty. Whole blocks are kept: with maximo 10000, a large
    // file stops at 16384 bytes.
    while (texto.size() <= maximo) {
        const ssize_t n = read(d.fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        texto.append(bloco, static_cast<std::size_t>(n));
    }
    return true;
}

bool gravar_inteiro(const std::string& caminho, const std::string& texto)
{
    // The process id keeps two running games from writing the same temporary file.
    const std::string novo = caminho + ".new." + std::to_string(getpid());
    Descritor f;
    f.fd = open(novo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool escrito = f.fd >= 0 && escrever_tudo(f.fd, texto) && fsync(f.fd) == 0;
    if (!escrito || renomear(novo.c_str(), caminho.c_str()) != 0) {
        // unlink may overwrite errno, so the first failure's is put back.
        const int e = errno;
        unlink(novo.c_str());
        errno = e;
        return false;
    }
    // The rename itself lasts once the folder is synced.
    Descritor p;
    p.fd = open(caminho.substr(0, caminho.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (p.fd >= 0)
        fsync(p.fd);
    return true;
}
