/*
 * Provides POSIX-style open, flock and renameat2 on top of Win32 calls, and sets up the standard
 * streams. Failed Win32 calls are turned into errno values and -1, so callers can test them as
 * they would on POSIX.
 */
#include "platform/sistema.h"

#include <windows.h>

#include <cstdio>

namespace {

// errno for what Windows said went wrong.
int erro_de(DWORD e)
{
    switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    // Everything else, a sharing violation included, is reported as access denied.
    default: return EACCES;
    }
}

} // namespace

void preparar_sistema()
{
    _fmode = _O_BINARY;
    // A program of the GUI subsystem has no console: started from one, it
    // writes to its parent's; started with its output to a file or a
    // pipe, it keeps that.
    const auto sem = [](DWORD qual) {
        const HANDLE h = GetStdHandle(qual);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    const bool sem_saida = sem(STD_OUTPUT_HANDLE), sem_erro = sem(STD_ERROR_HANDLE);
    if ((sem_saida || sem_erro) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (sem_saida)
            std::freopen("CONOUT$", "w", stdout);
        if (sem_erro)
            std::freopen("CONOUT$", "w", stderr);
    }
}

int barcos_open(const char* caminho, int flags, int modo)
{
    const int acesso = flags & (_O_RDONLY | _O_WRONLY | _O_RDWR);
    const DWORD quer = acesso == _O_RDONLY ? GENERIC_READ : acesso == _O_WRONLY ? GENERIC_WRITE
                                                                              : GENERIC_READ | GENERIC_WRITE;
    DWORD como = OPEN_EXISTING;
    // The most specific pair goes first: _O_EXCL with _O_CREAT wins over _O_TRUNC, and an existing
    // file then fails with EEXIST.
    if ((flags & _O_CREAT) && (flags & _O_EXCL))
        como = CREATE_NEW;
    else if ((flags & _O_CREAT) && (flags & _O_TRUNC))
        como = CREATE_ALWAYS;
    else if (flags & _O_CREAT)
        como = OPEN_ALWAYS;
    else if (flags & _O_TRUNC)
        como = TRUNCATE_EXISTING;
    const DWORD atributos = (flags & _O_CREAT) && !(modo & 0200) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    // FILE_SHARE_DELETE lets the file be renamed or deleted while this handle is open;
    // FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened too.
    const HANDLE h = CreateFileA(caminho, quer, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 como, atributos | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        errno = erro_de(GetLastError());
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), (flags & (_O_RDONLY | _O_WRONLY | _O_RDWR | _O_APPEND)) | _O_BINARY);
    // Once _open_osfhandle succeeds the descriptor owns the handle; only on failure must it be
    // closed here.
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

int flock(int fd, int como)
{
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    OVERLAPPED o = {};
    // Without LOCK_NB the call waits for the lock; with it, a lock held elsewhere comes back as
    // EWOULDBLOCK.
    const DWORD f = LOCKFILE_EXCLUSIVE_LOCK | ((como & LOCK_NB) ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    if (LockFileEx(h, f, 0, MAXDWORD, MAXDWORD, &o))
        return 0;
    errno = GetLastError() == ERROR_LOCK_VIOLATION ? EWOULDBLOCK : EINVAL;
    return -1;
}

int renameat2(int, const char* de, int, const char* para, unsigned flags)
{
    // The directory descriptors are ignored, so the paths stand alone. Without the replace flag,
    // an existing target makes the move fail.
    const DWORD f = (flags & RENAME_NOREPLACE) ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExA(de, para, f | MOVEFILE_COPY_ALLOWED))
        return 0;
    errno = erro_de(GetLastError());
    return -1;
}
