#include "platform/sistema.h"

#include <windows.h>

int flock(int fd, int como)
{
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    OVERLAPPED o = {};
    if (como & LOCK_UN)
        return UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &o) ? 0 : (errno = EINVAL, -1);
    const DWORD f = LOCKFILE_EXCLUSIVE_LOCK | ((como & LOCK_NB) ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    if (LockFileEx(h, f, 0, MAXDWORD, MAXDWORD, &o))
        return 0;
    errno = GetLastError() == ERROR_LOCK_VIOLATION ? EWOULDBLOCK : EINVAL;
    return -1;
}

int renameat2(int, const char* de, int, const char* para, unsigned flags)
{
    const DWORD f = (flags & RENAME_NOREPLACE) ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExA(de, para, f | MOVEFILE_COPY_ALLOWED))
        return 0;
    const DWORD e = GetLastError();
    errno = e == ERROR_ALREADY_EXISTS || e == ERROR_FILE_EXISTS ? EEXIST
            : e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? ENOENT
                                                                    : EACCES;
    return -1;
}
