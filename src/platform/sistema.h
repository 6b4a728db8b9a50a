#ifndef SISTEMA_H
#define SISTEMA_H

// The POSIX calls the game's files use (open, fcntl, fsync, flock, lstat,
// mkdir, renameat2), declared where the system has them; on Windows made
// of its own calls, with the flags it has no use for as none:
// - O_CLOEXEC, O_NONBLOCK, O_NOFOLLOW, O_DIRECTORY: no such thing there (no
//   exec, no FIFO that would block an open, links followed as Windows
//   follows them);
// - open: shared for renaming, binary; fsync: _commit; flock: LockFileEx
//   on the file's handle; lstat: stat; renameat2 with RENAME_NOREPLACE:
//   MoveFileEx without replacing, which fails when the new name is taken.
// Paths are narrow strings, UTF-8 there by the program's manifest.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef _WIN32

#include <sys/file.h>

// What the system needs before the game opens any file: nothing here.
inline void preparar_sistema() {}

// rename(2): over the new name when one is there.
inline int renomear(const char* de, const char* para) { return ::rename(de, para); }

// Two stats of one file (not another put in its place between them).
inline bool mesmo_arquivo(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

#else

#include <direct.h>
#include <errno.h>
#include <io.h>
#include <stdlib.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0
#endif
#define F_GETFL 3
#define F_SETFL 4
#define LOCK_EX 2
#define LOCK_NB 4
#ifndef EWOULDBLOCK
#define EWOULDBLOCK EAGAIN
#endif
#define AT_FDCWD (-100)
#define RENAME_NOREPLACE 1

// Before the game opens any file: files binary, as on POSIX; and the
// console of the program that started this one (cmd.exe), when there is
// one and stdout and stderr go nowhere else, takes what they print.
void preparar_sistema();
inline int fcntl(int, int, ...) { return 0; }
inline int fsync(int fd) { return ::_commit(fd); }
inline int lstat(const char* caminho, struct stat* s) { return ::stat(caminho, s); }
// Windows has no inode numbers; a file the game holds open cannot be
// renamed away there by another program (it shares no delete but its own).
inline bool mesmo_arquivo(const struct stat&, const struct stat&) { return true; }

// In platform/windows/sistema.cpp, away from <windows.h> (whose BITMAP is
// not the library's). open: the C library's flags, the file shared for
// reading, writing and renaming (so that a recording takes its name while
// it is open, as on POSIX), binary.
int barcos_open(const char* caminho, int flags, int modo = 0644);
#define open barcos_open
int flock(int fd, int como);
int renameat2(int, const char* de, int, const char* para, unsigned flags);
// rename(2): over the new name when one is there (the C library's does not).
inline int renomear(const char* de, const char* para) { return renameat2(AT_FDCWD, de, AT_FDCWD, para, 0); }
inline int mkdir(const char* caminho, int) { return ::_mkdir(caminho); }

#endif

#endif
