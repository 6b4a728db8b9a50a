#include "race_screen/arquivo_de_recordes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string falha(const std::string& o_que, const std::string& caminho)
{
    return o_que + " " + caminho + " (" + std::strerror(errno) + ")";
}

// Every folder on the way, as mkdir -p.
bool criar_pastas(const std::string& pasta)
{
    for (std::size_t i = 1; i <= pasta.size(); ++i) {
        if (i < pasta.size() && pasta[i] != '/')
            continue;
        const std::string parte = pasta.substr(0, i);
        if (mkdir(parte.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

struct Descritor {
    int fd = -1;
    ~Descritor()
    {
        if (fd >= 0)
            close(fd);
    }
};

// At most the largest file worth reading and one byte more, so that a
// larger one reads as damaged. Not a regular file: read as damaged too.
bool ler(const std::string& caminho, std::string& texto, bool& existe)
{
    Descritor d;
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
    while (texto.size() <= max_tamanho_dos_recordes) {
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

namespace {

std::optional<std::string> no_xdg(const char* xdg, const char* home, const char* padrao)
{
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/barcos/records";
    if (home && home[0] == '/')
        return std::string(home) + padrao + "/barcos/records";
    return std::nullopt;
}

} // namespace

std::optional<std::string> caminho_dos_recordes(const char* xdg, const char* home)
{
    return no_xdg(xdg, home, "/.local/state");
}

std::optional<std::string> caminho_antigo_dos_recordes(const char* xdg, const char* home)
{
    return no_xdg(xdg, home, "/.local/share");
}

bool mudar_recordes(const std::string& antigo, const std::string& novo, std::string& aviso)
{
    struct stat info;
    if (antigo == novo || lstat(novo.c_str(), &info) == 0 || errno != ENOENT ||
        lstat(antigo.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const std::string pasta = novo.substr(0, novo.rfind('/'));
    if (!criar_pastas(pasta)) {
        aviso = falha("cannot make the folder", pasta);
        return false;
    }
    if (std::rename(antigo.c_str(), novo.c_str()) == 0)
        return true;
    if (errno != EXDEV) {
        aviso = falha("cannot move the records to", novo);
        return false;
    }
    // Another file system: copied whole, synced, then the old one goes.
    std::string texto;
    bool existe = false;
    Descritor f;
    if (!ler(antigo, texto, existe) ||
        (f.fd = open(novo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)) < 0 ||
        !escrever_tudo(f.fd, texto) || fsync(f.fd) != 0) {
        aviso = falha("cannot move the records to", novo);
        return false;
    }
    unlink(antigo.c_str());
    return true;
}

namespace {

// A damaged file is kept under a name no earlier one holds: records.damaged,
// then records.damaged.2, .3...
std::string lugar_de_lado(const std::string& caminho)
{
    std::string nome = caminho + ".damaged";
    struct stat info;
    for (int i = 2; i < 1000 && lstat(nome.c_str(), &info) == 0; ++i)
        nome = caminho + ".damaged." + std::to_string(i);
    return nome;
}

} // namespace

Recordes recordes_do_arquivo(const std::string& caminho)
{
    std::string texto;
    bool existe = false;
    Recordes r;
    if (ler(caminho, texto, existe) && existe &&
        ler_recordes(texto, r) == LeituraDosRecordes::CERTO)
        return r;
    return {};
}

Recordes anotar_no_arquivo(const std::string& caminho, int nivel, int curso, int portas,
                           int resultado, std::string& aviso, int automatico)
{
    Recordes r;
    const auto anotar = [&] {
        r.anotar(nivel, curso, portas, resultado);
        if (automatico)
            r.automatico = automatico;
    };
    const std::string pasta = caminho.substr(0, caminho.rfind('/'));
    if (!criar_pastas(pasta)) {
        aviso = falha("cannot make the folder", pasta);
        anotar();
        return r;
    }
    Descritor trava;
    const std::string nome_da_trava = caminho + ".lock";
    trava.fd = open(nome_da_trava.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Another program may hold the lock: wait a little, never for ever.
    bool travado = false;
    for (int i = 0; trava.fd >= 0 && i < 40 && !travado; ++i) {
        travado = flock(trava.fd, LOCK_EX | LOCK_NB) == 0;
        if (!travado && errno != EWOULDBLOCK)
            break;
        if (!travado)
            usleep(50000);
    }
    if (!travado) {
        aviso = trava.fd >= 0 && errno == EWOULDBLOCK
                    ? nome_da_trava + " is held by another program for over 2 s; this race is not recorded"
                    : falha("cannot lock", nome_da_trava);
        anotar();
        return r;
    }
    std::string texto;
    bool existe = false;
    if (!ler(caminho, texto, existe)) {
        aviso = falha("cannot read", caminho);
        anotar();
        return r;
    }
    if (existe) {
        const LeituraDosRecordes l = ler_recordes(texto, r);
        if (l != LeituraDosRecordes::CERTO) {
            const std::string de_lado = lugar_de_lado(caminho);
            const char* o_que = l == LeituraDosRecordes::ALHEIO ? "is not a records file" : "is damaged";
            if (std::rename(caminho.c_str(), de_lado.c_str()) != 0) {
                aviso = caminho + " " + o_que + " and cannot be moved aside (" +
                        std::strerror(errno) + "); the records are not kept";
                r = {};
                anotar();
                return r;
            }
            aviso = caminho + " " + o_que + ": kept as " + de_lado + ", a new one begun";
            r = {};
        }
    }
    anotar();

    const std::string novo = caminho + ".new." + std::to_string(getpid());
    Descritor f;
    f.fd = open(novo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool escrito = f.fd >= 0 && escrever_tudo(f.fd, escrever_recordes(r)) && fsync(f.fd) == 0;
    if (!escrito || std::rename(novo.c_str(), caminho.c_str()) != 0) {
        const std::string e = falha("cannot write", caminho);
        aviso = aviso.empty() ? e : aviso + "; " + e;
        unlink(novo.c_str());
        return r;
    }
    // The rename itself lasts once the folder is synced.
    Descritor p;
    p.fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (p.fd >= 0)
        fsync(p.fd);
    return r;
}
