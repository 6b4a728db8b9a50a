/*
 * Finds, reads and parses the configuration file into a list of Definicao and a list of messages.
 * ler_arquivo_de_configuracao opens the file and limits its kind and size, then hands the whole
 * text to ler_configuracao, which first rejects text with binary bytes and then goes line by line,
 * carrying the current section along. Names are not checked against the table of settings here;
 * that is left to resolver, and em_ordem merges the messages of both stages by line number.
 */
#include "settings/configuracao.h"

#include "platform/pastas.h"
#include "platform/sistema.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "settings/citacao.h"

namespace {

bool espaco(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text, not a copy, so that text must outlive it.
std::string_view aparado(std::string_view s)
{
    while (!s.empty() && espaco(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && espaco(s.back()))
        s.remove_suffix(1);
    return s;
}

// A comment behind a value starts with "#" or ";" after a space or a tab.
std::string_view sem_comentario(std::string_view s)
{
    // Starts at 1 because a mark needs a blank before it: "a#b" is kept whole, "a #b" becomes "a "
    // with its blank, which the caller trims. Lines that open with a mark are dropped by
    // ler_configuracao.
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i] == '#' || s[i] == ';') && espaco(s[i - 1]))
            return s.substr(0, i);
    return s;
}

} // namespace

// The XDG directory wins over the home one. A value that is not absolute is passed over, and with
// neither usable there is no path at all.
std::optional<std::string> caminho_da_configuracao(const char* xdg, const char* home)
{
    if (absoluto(xdg))
        return std::string(xdg) + "/barcos/barcos.cfg";
    if (absoluto(home))
        return std::string(home) + "/.config/barcos/barcos.cfg";
    return std::nullopt;
}

namespace {

// The next line of the text, its LF and a CR before it left out.
std::string_view proxima_linha(std::string_view& texto)
{
    // Moves the caller's view past the line. Without a final LF the rest of the text is the line;
    // with one, the view ends empty and no extra line follows.
    const std::size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    texto.remove_prefix(fim == texto.npos ? texto.size() : fim + 1);
    if (!linha.empty() && linha.back() == '\r')
        linha.remove_suffix(1);
    return linha;
}

// A file with bytes that are not text (NUL, control bytes other than TAB and
// a CR that ends a line, bytes that break UTF-8) is no configuration: one
// message for the first of them, rather than one for every line.
std::string fora_do_texto(const std::string& nome, std::string_view texto)
{
    // Lines are cut by the same proxima_linha as in ler_configuracao, so the numbers of both
    // agree. The view is a copy, and the caller's text is not consumed.
    int numero = 0;
    while (!texto.empty()) {
        const std::string_view linha = proxima_linha(texto);
        ++numero;
        const auto binario = std::find_if(linha.begin(), linha.end(), [](char ch) {
            const auto u = static_cast<unsigned char>(ch);
            return (u < 0x20 && ch != '\t') || u == 0x7f;
        });
        const std::size_t utf8 = utf8_invalido(linha);
        const std::size_t coluna = static_cast<std::size_t>(binario - linha.begin());
        if (binario == linha.end() && utf8 == linha.npos)
            continue;
        char byte[8];
        // The earlier fault is the one told. Without a control byte `coluna` is the line's length,
        // past any UTF-8 fault; without a UTF-8 fault `utf8` is npos, past any column. Columns
        // count bytes from 1.
        if (coluna <= utf8) {
            std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(*binario));
            return nome + ":" + std::to_string(numero) + ": not a line of text (byte " + byte +
                   " at column " + std::to_string(coluna + 1) + "); the file is not read";
        }
        std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(linha[utf8]));
        return nome + ":" + std::to_string(numero) + ": not a line of text (byte " + byte +
               " at column " + std::to_string(utf8 + 1) + " is not UTF-8); the file is not read";
    }
    return {};
}

// The most fault lines told of one file.
constexpr std::size_t max_erros = 10;

} // namespace

Configuracao ler_configuracao(const std::string& nome, std::string_view texto)
{
    Configuracao c;
    // A byte order mark, as some editors write one, is no part of the text.
    if (texto.starts_with("\xef\xbb\xbf"))
        texto.remove_prefix(3);
    if (std::string erro = fora_do_texto(nome, texto); !erro.empty()) {
        c.erros.push_back(std::move(erro));
        return c;
    }
    // Empty and not valid until a header comes, so a setting before it is reported as outside any
    // section. The "?" stored after a broken header is not empty, which keeps the settings under
    // it from being reported one by one.
    std::string secao;
    bool secao_valida = false;
    // Where each setting was first given, to name both places of a repeat.
    std::vector<std::pair<std::string, int>> vistos;
    int numero = 0;
    while (!texto.empty()) {
        std::string_view linha = proxima_linha(texto);
        ++numero;
        const std::string onde = nome + ":" + std::to_string(numero);

        linha = aparado(linha);
        if (linha.empty() || linha.front() == '#' || linha.front() == ';')
            continue;
        // The line is not empty and does not open with a comment mark, so at least one character
        // survives the cut and front() below has something to read.
        linha = aparado(sem_comentario(linha));

        if (linha.front() == '[') {
            if (linha.back() != ']' || linha.size() < 3) {
                c.erros.push_back(onde + ": a section line is [name], not '" + citar(linha) +
                                  "'");
                // What follows belongs to no known section: skipped.
                secao = "?";
                secao_valida = false;
                continue;
            }
            secao = minusculas(aparado(linha.substr(1, linha.size() - 2)));
            secao_valida = secao_conhecida(secao);
            if (!secao_valida)
                c.erros.push_back(onde + ": unknown section [" + citar(secao) +
                                  "] (the sections are [player1], [player2] and [options])");
            continue;
        }

        // The first "=" divides the line, so a value may itself contain one: "a = b=c" gives
        // "b=c".
        const std::size_t igual = linha.find('=');
        if (igual == linha.npos || aparado(linha.substr(0, igual)).empty()) {
            c.erros.push_back(onde + ": not a setting 'name = value': '" + citar(linha) + "'");
            continue;
        }
        const std::string nome_ajuste = minusculas(aparado(linha.substr(0, igual)));
        const std::string valor(aparado(linha.substr(igual + 1)));
        if (secao.empty() && !secao_valida) {
            c.erros.push_back(onde + ": '" + citar(nome_ajuste) +
                              "' is outside any section ([player1], [player2] or [options])");
            continue;
        }
        if (!secao_valida)
            continue; // its section was already reported
        // The section is part of the key: "up" may stand in both player sections, but not twice in
        // one, even under a repeated header.
        const std::string chave = secao + "." + nome_ajuste;
        const auto antes = std::find_if(vistos.begin(), vistos.end(),
                                        [&](const auto& v) { return v.first == chave; });
        if (antes != vistos.end()) {
            c.erros.push_back(onde + ": " + citar(nome_ajuste) + " in [" + secao +
                              "] is given twice, first on line " + std::to_string(antes->second));
            continue;
        }
        // Noted before the test for an empty value, so "fps =" followed by "fps = 50" reports both
        // lines, the second as a repeat.
        vistos.emplace_back(chave, numero);
        if (valor.empty()) {
            c.erros.push_back(onde + ": " + citar(nome_ajuste) + " in [" + secao + "] has no value");
            continue;
        }
        c.definicoes.push_back({secao, nome_ajuste, valor, onde});
    }
    return c;
}

std::vector<std::string> em_ordem(const std::string& nome, std::vector<std::string> leitura,
                                  const std::vector<std::string>& resolucao)
{
    // The messages of the reading go in first, and the stable sort keeps them ahead of resolver's
    // for the same line.
    leitura.insert(leitura.end(), resolucao.begin(), resolucao.end());
    // The line of a message about the file; past every line for the others.
    auto linha = [&](const std::string& m) {
        if (m.size() <= nome.size() + 1 || m.compare(0, nome.size(), nome) != 0 ||
            m[nome.size()] != ':')
            return std::numeric_limits<long>::max();
        // strtol stops at the colon after the number. A message about the whole file has no number
        // there, gives 0 and so comes first.
        return std::strtol(m.c_str() + nome.size() + 1, nullptr, 10);
    };
    std::stable_sort(leitura.begin(), leitura.end(),
                     [&](const std::string& a, const std::string& b) { return linha(a) < linha(b); });
    // With 13 messages, 10 stay and an eleventh line says that 3 more are not shown.
    if (leitura.size() > max_erros) {
        const std::size_t mais = leitura.size() - max_erros;
        leitura.resize(max_erros);
        leitura.push_back((nome.empty() ? std::string("the settings") : nome) + ": " +
                          std::to_string(mais) + " more faults not shown");
    }
    return leitura;
}

Configuracao ler_arquivo_de_configuracao(const std::string& caminho_dado, bool exigido)
{
    Configuracao c;
    const std::string caminho = citar(caminho_dado);
    // Opened without waiting, so that a FIFO cannot hold the start up.
    const int fd = ::open(caminho_dado.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file is an error only if the caller requires one; other failures to open are
    // reported either way.
    if (fd < 0) {
        if (errno != ENOENT || exigido)
            c.erros.push_back(caminho + ": cannot be read (" + std::strerror(errno) + ")");
        return c;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const char* tipo = S_ISDIR(info.st_mode)    ? "Is a directory"
                           : S_ISFIFO(info.st_mode) ? "a FIFO, not a regular file"
                                                    : "a device, not a regular file";
        c.erros.push_back(caminho + ": cannot be read (" + tipo + ")");
        ::close(fd);
        return c;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose closes both; on failure it must be
    // closed by hand, after errno has been read for the message.
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        c.erros.push_back(caminho + ": cannot be read (" + std::strerror(errno) + ")");
        ::close(fd);
        return c;
    }
    std::string texto;
    char bloco[4096];
    std::size_t lidos;
    // Stops once the text has passed the limit, by at most one block, so a huge file is not read
    // whole. A file of exactly the limit is accepted.
    while ((lidos = std::fread(bloco, 1, sizeof bloco, f)) > 0 &&
           texto.size() <= max_configuracao)
        texto.append(bloco, lidos);
    const bool falhou = std::ferror(f);
    // Saved before fclose, which may change errno.
    const int erro = errno;
    std::fclose(f);
    if (falhou)
        c.erros.push_back(caminho + ": cannot be read (" + std::strerror(erro) + ")");
    else if (texto.size() > max_configuracao)
        c.erros.push_back(caminho + ": larger than 64 KiB, which no configuration needs");
    else
        c = ler_configuracao(caminho, texto);
    return c;
}
