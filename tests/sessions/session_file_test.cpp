// The recorded-session file: the writer's passes read back as written, with
// the summaries; a file cut anywhere reads as cut short after the passes it
// holds whole; a flipped byte anywhere, and each hand-made fault of the
// table below, is one message naming the file and the byte.
#include "sessions/sessao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Resposta r(int q, int v) { return {static_cast<std::uint8_t>(q), v}; }
constexpr int esc = static_cast<int>(Acao::ESC);

struct Gravado {
    std::vector<Passada> passadas;
    std::vector<std::uint64_t> resumos; // after each pass
    Bytes bytes;
};

// Writes the passes (a block every `bloco` passes, 0: the writer's own
// choice), summary i + 1 after pass i.
Gravado gravar(std::vector<Passada> passadas, int bloco = 0)
{
    Gravado g;
    g.passadas = std::move(passadas);
    char* buf = nullptr;
    std::size_t tamanho = 0;
    std::FILE* f = open_memstream(&buf, &tamanho);
    {
        Escritor e(f, "mem", "1.1.0", "[options]\nfps = 200\n");
        for (std::size_t i = 0; i < g.passadas.size(); ++i) {
            const std::uint64_t resumo = 0x9e3779b97f4a7c15ull * (i + 1);
            g.resumos.push_back(resumo);
            e.passada(g.passadas[i], resumo);
            if (bloco && (i + 1) % bloco == 0)
                e.descarregar();
        }
        e.terminar(0x0123456789abcdefull);
        EXPECT_FALSE(e.falhou()) << e.erro();
    }
    g.bytes.assign(buf, buf + tamanho);
    std::free(buf);
    return g;
}

struct Lido {
    Leitor::Resultado fim = Leitor::RUIM;
    std::vector<Passada> passadas;
    std::vector<std::pair<std::size_t, std::uint32_t>> marcos;
    std::uint32_t total = 0;
    std::uint64_t resumo = 0;
    std::string erro;
    std::string ajustes;
};

Lido ler(const Bytes& b)
{
    Lido l;
    std::FILE* f = std::tmpfile();
    if (!b.empty())
        std::fwrite(b.data(), 1, b.size(), f);
    std::rewind(f);
    Leitor leitor(f, "s.rec");
    Leitor::Resultado res = leitor.cabecalho();
    l.ajustes = leitor.ajustes();
    while (res == Leitor::PASSADA) {
        const Passada* p = nullptr;
        bool marco = false;
        std::uint32_t m = 0;
        res = leitor.proxima(p, marco, m);
        if (res == Leitor::PASSADA) {
            l.passadas.push_back(*p);
            if (marco)
                l.marcos.emplace_back(l.passadas.size(), m);
        }
    }
    l.fim = res;
    l.total = leitor.total();
    l.resumo = leitor.resumo_final();
    l.erro = leitor.erro();
    std::fclose(f);
    return l;
}

// Play-loop passes of two players holding keys that change now and then,
// menu passes with a pointer that moves (to the ends of the range too),
// an Escape held through the wait for it to be let go, empty passes.
std::vector<Passada> sessao_variada(unsigned semente, int n)
{
    std::mt19937 g(semente);
    std::vector<Passada> v;
    bool teclas[total_de_acoes] = {};
    int px = 400, py = 300;
    for (int i = 0; i < n; ++i) {
        Passada p;
        const int tipo = (i / 97) % 4;
        if (g() % 11 == 0)
            teclas[4 + g() % 8] ^= true;
        if (tipo == 0) {
            p.laco = Laco::JOGO;
            p.respostas = {r(esc, 0), r(P_SAIDA, 0)};
            for (int j : {4, 8}) // each player's first true direction stops the asking
                for (int d = 0; d < 4; ++d) {
                    p.respostas.push_back(r(j + d, teclas[j + d]));
                    if (teclas[j + d])
                        break;
                }
        } else if (tipo == 1) {
            p.laco = Laco::RAIZ;
            if (g() % 5 == 0)
                px = static_cast<int>(std::clamp<long>(px + static_cast<long>(g() % 41) - 20, -2000, 2000));
            if (g() % 50 == 0)
                px = g() % 2 ? INT32_MIN : INT32_MAX;
            p.respostas = {r(esc, 0),       r(P_SAIDA, 0),     r(1, 0), r(2, 0), r(3, 0),
                           r(P_PONTEIRO_X, px), r(P_PONTEIRO_X, px), r(P_PONTEIRO_Y, py)};
            if (g() % 3 == 0)
                p.respostas.push_back(r(P_BOTAO, g() % 2));
        } else if (tipo == 2) {
            p.laco = Laco::CREDITOS;
            if (i % 97 == 50) { // Escape, then its wait
                p.respostas = {r(esc, 1)};
                for (int k = 0; k < 300; ++k) {
                    p.respostas.push_back(r(esc, 1));
                    p.respostas.push_back(r(P_SAIDA, 0));
                }
                p.respostas.push_back(r(esc, 0));
            } else {
                p.respostas = {r(esc, 0), r(P_SAIDA, g() % 40 == 0), r(P_PONTEIRO_X, px)};
            }
        } else {
            p.laco = static_cast<Laco>(g() % 3);
            if (g() % 4)
                for (int k = static_cast<int>(g() % 6); k > 0; --k)
                    p.respostas.push_back(r(static_cast<int>(g() % total_de_perguntas),
                                            static_cast<int>(g() % 2)));
        }
        v.push_back(std::move(p));
    }
    return v;
}

TEST(SessionFile, PassesAndSummariesReadBackAsWritten)
{
    const std::vector<Passada> parada(300, Passada{Laco::RAIZ, {r(esc, 0), r(P_SAIDA, 0)}});
    struct Caso {
        const char* nome;
        std::vector<Passada> passadas;
        int bloco;
    } casos[] = {
        {"no pass", {}, 0},
        {"passes that never change", parada, 0},
        {"varied, one block", sessao_variada(1, 1500), 0},
        {"varied, a block every 7 passes", sessao_variada(2, 1500), 7},
        {"varied, a block every pass", sessao_variada(3, 400), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Gravado g = gravar(c.passadas, c.bloco);
        const Lido l = ler(g.bytes);
        ASSERT_EQ(l.fim, Leitor::FIM) << l.erro;
        EXPECT_EQ(l.ajustes, "[options]\nfps = 200\n");
        ASSERT_EQ(l.passadas.size(), g.passadas.size());
        for (std::size_t i = 0; i < g.passadas.size(); ++i)
            ASSERT_EQ(l.passadas[i], g.passadas[i]) << "pass " << i + 1;
        ASSERT_EQ(l.marcos.size(), g.passadas.size() / passadas_por_marco);
        for (const auto& [n, m] : l.marcos)
            EXPECT_EQ(m, static_cast<std::uint32_t>(g.resumos[n - 1])) << "pass " << n;
        EXPECT_EQ(l.total, g.passadas.size());
        EXPECT_EQ(l.resumo, 0x0123456789abcdefull);
    }
}

TEST(SessionFile, APassThatChangesNothingCostsABit)
{
    // 6000 passes the same: 6000 bits and 100 summaries of 32, in one block.
    const Gravado g = gravar(std::vector<Passada>(6000, Passada{Laco::JOGO, {r(esc, 0), r(P_SAIDA, 0)}}));
    const Gravado vazio = gravar({});
    EXPECT_LE(g.bytes.size() - vazio.bytes.size(), (6000 + 100 * 32) / 8 + 16);
}

// The whole file but its first n bytes: cut short after the passes it
// holds whole, which are the first passes written.
TEST(SessionFile, AFileCutAnywhereIsCutShortAfterThePassesItHolds)
{
    const Gravado g = gravar(sessao_variada(4, 700), 50);
    for (std::size_t n = 1; n < g.bytes.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n) + " of " + std::to_string(g.bytes.size()));
        const Lido l = ler(Bytes(g.bytes.begin(), g.bytes.begin() + static_cast<long>(n)));
        ASSERT_EQ(l.fim, Leitor::CORTADO) << l.erro;
        ASSERT_EQ(l.total, l.passadas.size());
        EXPECT_NE(l.erro.find("s.rec: cut short after " + std::to_string(l.total) + " passes"),
                  std::string::npos)
            << l.erro;
        for (std::size_t i = 0; i < l.passadas.size(); ++i)
            ASSERT_EQ(l.passadas[i], g.passadas[i]) << "pass " << i + 1;
    }
}

TEST(SessionFile, AFlippedByteAnywhereIsTold)
{
    const Gravado g = gravar(sessao_variada(5, 400), 90);
    for (std::size_t i = 0; i < g.bytes.size(); ++i)
        for (const std::uint8_t mascara : {0x01, 0x80, 0xff}) {
            Bytes b = g.bytes;
            b[i] ^= mascara;
            const Lido l = ler(b);
            ASSERT_EQ(l.fim, Leitor::RUIM)
                << "byte " << i << " ^ " << int(mascara) << ": " << l.erro;
            ASSERT_EQ(l.erro.rfind("s.rec: byte ", 0), 0u) << l.erro;
        }
}

// ---- hand-made files, for the faults no writer makes

std::uint32_t soma(const Bytes& b) { return crc32(b.data(), b.size()); }

void le(Bytes& b, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void varint(Bytes& b, std::uint64_t v)
{
    for (; v >= 0x80; v >>= 7)
        b.push_back(static_cast<std::uint8_t>(v | 0x80));
    b.push_back(static_cast<std::uint8_t>(v));
}

Bytes cabecalho(int versao = versao_do_formato, int lv = 5, std::uint64_t la = 0)
{
    Bytes b = {'B', 'A', 'R', 'C', 'O', 'S', 'R', 'P'};
    le(b, versao, 2);
    b.push_back(static_cast<std::uint8_t>(lv));
    varint(b, la);
    le(b, soma(b), 2);
    for (int i = 0; i < lv; ++i)
        b.push_back('1');
    for (std::uint64_t i = 0; i < la && i < 100; ++i)
        b.push_back('#');
    le(b, soma(b), 4);
    return b;
}

// A block of the given bits ("1 01 0001...", spaces ignored).
Bytes bloco(const std::string& bits, std::uint64_t passadas, std::uint64_t tamanho = 0)
{
    Bytes dados;
    int n = 0;
    for (char c : bits) {
        if (c == ' ')
            continue;
        if (n % 8 == 0)
            dados.push_back(0);
        if (c == '1')
            dados.back() |= static_cast<std::uint8_t>(0x80 >> (n % 8));
        ++n;
    }
    Bytes b = {'P'};
    varint(b, tamanho ? tamanho : dados.size());
    varint(b, passadas);
    le(b, soma(b), 2);
    b.insert(b.end(), dados.begin(), dados.end());
    le(b, soma(b), 4);
    return b;
}

Bytes fim(std::uint32_t total, std::uint64_t resumo = 7)
{
    Bytes b = {'E'};
    le(b, total, 4);
    le(b, resumo, 8);
    le(b, soma(b), 4);
    return b;
}

Bytes juntar(std::initializer_list<Bytes> partes)
{
    Bytes b;
    for (const Bytes& p : partes)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

TEST(SessionFile, BadFilesAreToldByByteAndFault)
{
    // A pass: not the same (0), same loop (1), then codes. "00001": copy the rest, end.
    const std::string passada_vazia = "0 1 00001";
    const std::size_t h = cabecalho().size();
    struct Caso {
        const char* nome;
        Bytes bytes;
        Leitor::Resultado fim;
        std::string mensagem;
    } casos[] = {
        {"a good file of one pass", juntar({cabecalho(), bloco(passada_vazia, 1), fim(1)}),
         Leitor::FIM, ""},
        {"empty", {}, Leitor::RUIM, "s.rec: byte 0: empty file"},
        {"another magic", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, Leitor::RUIM,
         "s.rec: byte 0: not a recorded session of this game (wrong magic)"},
        {"the magic alone", Bytes{'B', 'A', 'R', 'C', 'O', 'S', 'R', 'P'}, Leitor::CORTADO,
         "s.rec: cut short after 0 passes (byte 8: no end marker)"},
        {"a newer format", cabecalho(3), Leitor::RUIM,
         "s.rec: byte 8: format version 3 is newer than this game reads (2)"},
        {"the old format of questions", cabecalho(1), Leitor::RUIM,
         "s.rec: byte 8: format version 1 records the questions each pass asked"},
        {"format 0", cabecalho(0), Leitor::RUIM, "s.rec: byte 8: format version 0 does not exist"},
        {"no game version", cabecalho(versao_do_formato, 0), Leitor::RUIM,
         "s.rec: byte 10: a game version of 0 bytes (1 to 32)"},
        {"a huge settings text", cabecalho(versao_do_formato, 5, 1ull << 40), Leitor::RUIM,
         "s.rec: byte 11: a settings text of 1099511627776 is past the most, 65536"},
        {"a varint of eleven bytes", juntar({cabecalho(), Bytes{'P', 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}}),
         Leitor::RUIM, "byte " + std::to_string(h + 1) + ": a block of bytes: is too large"},
        {"a huge block", juntar({cabecalho(), bloco(passada_vazia, 1, 1ull << 33)}), Leitor::RUIM,
         "a block of bytes: 8589934592 is past the most, 8388608"},
        {"more passes than bits", juntar({cabecalho(), bloco(passada_vazia, 9)}), Leitor::RUIM,
         "a block of passes: 9 is past the most, 8"},
        {"a block of no passes", juntar({cabecalho(), bloco(passada_vazia, 0)}), Leitor::RUIM,
         "a block of no passes"},
        {"neither block nor end", juntar({cabecalho(), Bytes{'X'}}), Leitor::RUIM,
         "byte " + std::to_string(h) + ": neither a block nor the end marker (0x58)"},
        {"a loop that is none", juntar({cabecalho(), bloco("0 0 11 00001", 1)}), Leitor::RUIM,
         "pass 1: no such loop (3)"},
        {"seven zeros", juntar({cabecalho(), bloco("0 1 0000000 0", 1)}), Leitor::RUIM,
         "pass 1: no such code (seven zero bits)"},
        {"a copy with nothing before", juntar({cabecalho(), bloco("0 1 1", 1)}), Leitor::RUIM,
         "pass 1: refers to an answer past the previous pass's 0"},
        {"a repeat with nothing before", juntar({cabecalho(), bloco("0 1 0000001 1", 1)}),
         Leitor::RUIM, "pass 1: a repeat with fewer than two answers before it"},
        // Two inserts of Escape (0001 0000 v), then a repeat of 2^20 - 1 times.
        {"a huge repeat",
         juntar({cabecalho(), bloco("0 1 0001 0000 1 0001 0000 1 0000001 000000000000000000001 "
                                    "11111111111111111111 000001",
                                    1)}),
         Leitor::RUIM, "pass 1: more than 65536 answers"},
        {"a pass past its block", juntar({cabecalho(), bloco("0 1 0001 1111", 1)}), Leitor::RUIM,
         "pass 1 runs past the end of its block"},
        {"bits left over", juntar({cabecalho(), bloco("1 0 1 00001 0000 0000 1", 1)}),
         Leitor::RUIM, "the block holds more bits than its passes"},
        {"an end that miscounts", juntar({cabecalho(), bloco(passada_vazia, 1), fim(2)}),
         Leitor::RUIM, "the end marker counts 2 passes, the file holds 1"},
        {"bytes after the end", juntar({cabecalho(), bloco(passada_vazia, 1), fim(1), Bytes{0}}),
         Leitor::RUIM, "bytes after the end marker"},
        {"no end", juntar({cabecalho(), bloco(passada_vazia, 1)}), Leitor::CORTADO,
         "cut short after 1 passes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Lido l = ler(c.bytes);
        EXPECT_EQ(l.fim, c.fim) << l.erro;
        EXPECT_NE(l.erro.find(c.mensagem), std::string::npos) << l.erro;
        if (c.fim == Leitor::RUIM) {
            EXPECT_EQ(l.erro.rfind("s.rec: byte ", 0), 0u) << l.erro;
        }
    }
}

} // namespace

namespace {

TEST(SessionFile, ARecordingKeepsAFileThatExistsUnlessForced)
{
    char nome[] = "/tmp/barcos-session-XXXXXX";
    const int fd = mkstemp(nome);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "keep", 4), 4);
    close(fd);
    std::string erro;
    EXPECT_EQ(criar_gravacao(nome, false, erro), nullptr);
    EXPECT_EQ(erro, std::string(nome) + ": the file exists (--force writes over it)");
    std::FILE* f = std::fopen(nome, "rb");
    char lido[8] = {};
    EXPECT_EQ(std::fread(lido, 1, sizeof lido, f), 4u);
    std::fclose(f);

    std::FILE* g = criar_gravacao(nome, true, erro);
    ASSERT_NE(g, nullptr);
    std::fclose(g);
    struct stat st{};
    stat(nome, &st);
    EXPECT_EQ(st.st_size, 0);
    std::remove(nome);

    EXPECT_EQ(criar_gravacao("/nonexistent-dir/s.rec", true, erro), nullptr);
    EXPECT_NE(erro.find("/nonexistent-dir/s.rec: cannot be created ("), std::string::npos) << erro;
}

} // namespace
