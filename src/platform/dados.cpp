/*
 * Opens a path without blocking, checks the open descriptor rather than the path, then wraps it in
 * a stream that the caller must close.
 */
#include "platform/dados.h"

#include "platform/sistema.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

std::FILE* abrir_arquivo_comum(const char* caminho, std::string& erro, int& erro_n)
{
    const int fd = open(caminho, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        erro_n = errno;
        erro = std::string("cannot be opened (") + std::strerror(erro_n) + ")";
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        // Zero matches no errno value, so ler_arquivo adds no ENOENT hint to this refusal.
        erro_n = 0;
        erro = "is not a regular file";
        return nullptr;
    }
    // Reads of a plain file never wait anyway; clear the flag all the same.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        // Saved before close, which may overwrite errno.
        erro_n = errno;
        close(fd);
        erro = std::string("cannot be opened (") + std::strerror(erro_n) + ")";
    }
    return f;
}
