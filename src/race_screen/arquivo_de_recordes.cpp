/*
 * Finds the records file, moves it from its old place, and reads or changes it. A change goes
 * through mudar_no_arquivo, which holds a lock from before the reading until after the writing, so
 * that two programs doing so at once do not lose each other's races. Failures do not stop the
 * game: they come back as text in `aviso`, and the changed records are still returned for use in
 * memory.
 */
#include "race_screen/arquivo_de_recordes.h"

#include "platform/pastas.h"
#include "platform/sistema.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/arquivo_inteiro.h"

namespace {

// Reads errno, so it must come straight after the call that failed, before another can change it.
std::string falha(const std::string& o_que, const std::string& caminho)
{
    return o_que + " " + caminho + " (" + std::strerror(errno) + ")";
}

struct Descritor {
    int fd = -1;
    // Closing the descriptor drops the lock taken on it, so every return of mudar_no_arquivo
    // releases it.
    ~Descritor()
    {
        if (fd >= 0)
            close(fd);
    }
};

bool ler(const std::string& caminho, std::string& texto, bool& existe)
{
    return ler_inteiro(caminho, max_tamanho_dos_recordes, texto, existe);
}

} // namespace

namespace {

std::optional<std::string> no_xdg(const char* xdg, const char* home, const char* padrao)
{
    // `xdg` comes first, then `home` with the default folder: "/h" and "/.local/state" give
    // "/h/.local/state/barcos/records". When `absoluto` refuses both there is no path.
    if (absoluto(xdg))
        return std::string(xdg) + "/barcos/records";
    if (absoluto(home))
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
    // Moves only when the new name is surely free (ENOENT, not some other error) and the old one
    // is a regular file. lstat does not follow links, so even a dangling link at the new name
    // counts as taken. This return leaves `aviso` untouched: there was nothing to move.
    if (antigo == novo || lstat(novo.c_str(), &info) == 0 || errno != ENOENT ||
        lstat(antigo.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const std::string pasta = novo.substr(0, novo.rfind('/'));
    if (!criar_pastas(pasta)) {
        aviso = falha("cannot make the folder", pasta);
        return false;
    }
    if (renomear(antigo.c_str(), novo.c_str()) == 0)
        return true;
    if (errno != EXDEV) {
        aviso = falha("cannot move the records to", novo);
        return false;
    }
    // Another file system: copied whole, synced, then the old one goes.
    std::string texto;
    bool existe = false;
    if (!ler(antigo, texto, existe) || !gravar_inteiro(novo, texto)) {
        aviso = falha("cannot move the records to", novo);
        return false;
    }
    // The new file is already in place, so the result is true even if the old one stays; later
    // calls find the new name taken and leave both alone.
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

// Takes no lock and changes nothing on disk. A file that is absent, unreadable, damaged or another
// program's gives empty records, without a warning.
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

// `mudar` runs exactly once on every path. Where the old records could not be had it works on
// empty ones, so the result then holds this change alone, and nothing is written.
Recordes mudar_no_arquivo(const std::string& caminho, const std::function<void(Recordes&)>& mudar,
                          std::string& aviso)
{
    Recordes r;
    const std::string pasta = caminho.substr(0, caminho.rfind('/'));
    if (!criar_pastas(pasta)) {
        aviso = falha("cannot make the folder", pasta);
        mudar(r);
        return r;
    }
    Descritor trava;
    // The lock has a file of its own because the records file may be renamed below, and a lock on
    // it would go along with the renamed file.
    const std::string nome_da_trava = caminho + ".lock";
    trava.fd = open(nome_da_trava.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Another program may hold the lock: wait a little, never for ever.
    bool travado = false;
    // 40 tries 50 ms apart make about 2 s. Only EWOULDBLOCK, the lock being held elsewhere, is
    // worth another try; if the open failed the loop is skipped and errno still tells why.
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
        mudar(r);
        return r;
    }
    std::string texto;
    bool existe = false;
    // Returning here keeps a file that could not be read from being overwritten.
    if (!ler(caminho, texto, existe)) {
        aviso = falha("cannot read", caminho);
        mudar(r);
        return r;
    }
    if (existe) {
        const LeituraDosRecordes l = ler_recordes(texto, r);
        if (l != LeituraDosRecordes::CERTO) {
            const std::string de_lado = lugar_de_lado(caminho);
            const char* o_que = l == LeituraDosRecordes::ALHEIO ? "is not a records file" : "is damaged";
            // Moved away before the write at the end would replace it; if that fails, the file is
            // left as it is and nothing is written.
            if (renomear(caminho.c_str(), de_lado.c_str()) != 0) {
                aviso = caminho + " " + o_que + " and cannot be moved aside (" +
                        std::strerror(errno) + "); the records are not kept";
                r = {};
                mudar(r);
                return r;
            }
            aviso = caminho + " " + o_que + ": kept as " + de_lado + ", a new one begun";
            r = {};
        }
    }
    mudar(r);

    if (!gravar_inteiro(caminho, escrever_recordes(r))) {
        const std::string e = falha("cannot write", caminho);
        // Joined, so that the news of a file set aside is not lost when the write fails too.
        aviso = aviso.empty() ? e : aviso + "; " + e;
    }
    return r;
}
