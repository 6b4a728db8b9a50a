/*
 * Makes the existence test and the creation a single open call, so no other program can slip a
 * file in between.
 */
#include "sessions/criacao.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::FILE* criar_gravacao(const std::string& caminho, bool forcar, std::string& erro)
{
    // O_EXCL fails with EEXIST on an existing file, while O_TRUNC empties it.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (forcar ? O_TRUNC : O_EXCL),
                          0644);
    if (fd < 0) {
        erro = caminho + ": " +
               (errno == EEXIST ? std::string("the file exists (--force writes over it)")
                                : "cannot be created (" + std::string(std::strerror(errno)) + ")");
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        // The message is built before the close, which could change errno.
        erro = caminho + ": cannot be created (" + std::string(std::strerror(errno)) + ")";
        ::close(fd);
    }
    return f;
}
