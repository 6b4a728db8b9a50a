#include "platform/aviso.h"

#include <allegro.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/sinais.h"

namespace {

// Started from a desktop's launcher, the process has no controlling
// terminal; from a shell, a script or a CI job it has one, even when its
// stderr is a pipe or a file, and someone reads stderr.
bool tem_terminal()
{
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// The programs this process started: the library's box runs one and waits
// for it.
void fechar_filhos()
{
    const pid_t eu = getpid();
    DIR* proc = opendir("/proc");
    if (!proc)
        return;
    while (const dirent* e = readdir(proc)) {
        char* fim = nullptr;
        const long pid = std::strtol(e->d_name, &fim, 10);
        if (pid <= 0 || *fim)
            continue;
        char caminho[64];
        std::snprintf(caminho, sizeof caminho, "/proc/%ld/stat", pid);
        std::FILE* f = std::fopen(caminho, "r");
        if (!f)
            continue;
        char linha[512] = {};
        const bool lida = std::fgets(linha, sizeof linha, f) != nullptr;
        std::fclose(f);
        // pid (name) state ppid ...: the name may hold spaces and parentheses.
        const char* depois = lida ? std::strrchr(linha, ')') : nullptr;
        long pai = 0;
        if (depois && std::sscanf(depois + 1, " %*c %ld", &pai) == 1 && pai == eu)
            kill(static_cast<pid_t>(pid), SIGTERM);
    }
    closedir(proc);
}

// The library's box waits for OK; a watcher closes it after `prazo`, or at
// once when a signal asks to leave, by ending the program that shows it.
void caixa(const std::string& linhas, std::chrono::milliseconds prazo)
{
    std::mutex m;
    std::condition_variable cv;
    bool respondida = false;
    std::thread vigia([&] {
        const auto fim = std::chrono::steady_clock::now() + prazo;
        std::unique_lock<std::mutex> trava(m);
        while (!respondida) {
            if (sinal_recebido() != 0 || std::chrono::steady_clock::now() >= fim) {
                fechar_filhos();
                // Again a little later, should the box not have started yet.
                cv.wait_for(trava, std::chrono::milliseconds(200));
                continue;
            }
            cv.wait_for(trava, std::chrono::milliseconds(20));
        }
    });
    allegro_message("%s", linhas.c_str());
    {
        std::lock_guard<std::mutex> trava(m);
        respondida = true;
    }
    cv.notify_one();
    vigia.join();
    // The player asked to leave while the box was up: at once, by that signal.
    if (sinal_recebido() != 0)
        terminar_pelo_sinal();
}

} // namespace

void avisar(const std::string& texto, std::chrono::milliseconds prazo)
{
    std::fprintf(stderr, "barcos: %s\n", texto.c_str());
    // A player who asked to leave needs no box.
    if (tem_terminal() || sinal_recebido() != 0)
        return;
    caixa(quebrar_linhas(texto, largura_do_aviso), prazo);
}
