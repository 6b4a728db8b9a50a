#include "platform/aviso.h"

#include <allegro.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// The library's box, in a child of its own process group so that the box
// and the program the library starts for it can be closed together: after
// `prazo`, or at once when a signal asks to leave.
void caixa(const std::string& linhas, std::chrono::milliseconds prazo)
{
    std::fflush(nullptr);
    const pid_t filho = fork();
    if (filho < 0) {
        com_sinais_padrao([&] { allegro_message("%s", linhas.c_str()); });
        return;
    }
    if (filho == 0) {
        setpgid(0, 0);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            signal(s, SIG_DFL);
        allegro_message("%s", linhas.c_str());
        _exit(0);
    }
    setpgid(filho, filho);
    const auto fim = std::chrono::steady_clock::now() + prazo;
    int status = 0;
    while (waitpid(filho, &status, WNOHANG) == 0) {
        if (sinal_recebido() != 0 || std::chrono::steady_clock::now() >= fim) {
            kill(-filho, SIGTERM);
            waitpid(filho, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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

std::string quebrar_linhas(std::string_view texto, std::size_t largura)
{
    std::string r;
    std::size_t coluna = 0;
    while (!texto.empty()) {
        const std::size_t espaco = texto.find(' ');
        std::string_view palavra = texto.substr(0, espaco);
        texto.remove_prefix(espaco == texto.npos ? texto.size() : espaco + 1);
        if (palavra.empty())
            continue;
        // A line is never left empty, so a long word starts on a fresh one.
        if (coluna > 0 && coluna + 1 + palavra.size() > largura) {
            r += '\n';
            coluna = 0;
        } else if (coluna > 0) {
            r += ' ';
            ++coluna;
        }
        while (palavra.size() > largura - coluna) {
            r.append(palavra.substr(0, largura - coluna));
            r += '\n';
            palavra.remove_prefix(largura - coluna);
            coluna = 0;
        }
        r.append(palavra);
        coluna += palavra.size();
    }
    return r;
}
