// The recorded-session file: the writer's commands read back as written,
// with the summaries; a file cut anywhere reads as cut short after the
// passes it holds whole; a flipped byte anywhere, and each hand-made fault of
// the table below, is one message naming the file and the byte.
#include "loop/status.h"
#include "sessions/abrir_gravacao.h"
#include "sessions/crc32.h"
#include "sessions/escritor.h"
#include "sessions/formato.h"
#include "sessions/leitor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// What gravar fed the writer, kept beside the bytes it produced, so that a test can hold the
// reader's answers in Lido against it. resumos[i] is the summary given with comandos[i].
struct Gravado {
    std::vector<Comando> comandos;
    std::vector<std::uint64_t> resumos; // after each pass
    Bytes bytes;
    // The writer's own counts, taken after the file was ended; the test of what passes cost is the
    // one that reads them.
    std::uint64_t de_comandos = 0, de_resumos = 0;
};

// Writes the commands (a block every `bloco` passes, 0: the writer's own
// choice), summary i + 1 after pass i.
Gravado gravar(std::vector<Comando> comandos, int bloco = 0)
{
    Gravado g;
    g.comandos = std::move(comandos);
    char* buf = nullptr;
    std::size_t tamanho = 0;
    // An open_memstream stream settles buf and tamanho only at a flush or a close, so both are
    // read after the inner scope, once the writer on the stream is gone.
    std::FILE* f = open_memstream(&buf, &tamanho);
    {
        Escritor e(f, "mem", "1.1.0", "[options]\nfps = 200\n");
        for (std::size_t i = 0; i < g.comandos.size(); ++i) {
            // An odd multiplier modulo 2^64 gives each pass a different summary, so one stored for
            // the wrong pass cannot match. The + 1 keeps the first from being 0.
            const std::uint64_t resumo = 0x9e3779b97f4a7c15ull * (i + 1);
            g.resumos.push_back(resumo);
            e.passada(g.comandos[i], resumo);
            // The test of bloco comes first: with 0 the remainder would divide by zero. With 7, a
            // block is closed after passes 7, 14, 21 and so on.
            if (bloco && (i + 1) % bloco == 0)
                e.descarregar();
        }
        // A fixed final summary, unrelated to those of the passes; the read-back test expects this
        // same number, so the two literals change together.
        e.terminar(0x0123456789abcdefull);
        EXPECT_FALSE(e.falhou()) << e.erro();
        g.de_comandos = e.bytes_de_comandos();
        g.de_resumos = e.bytes_de_resumos();
    }
    // The bytes are copied before the free: the buffer of open_memstream is the caller's to
    // release.
    g.bytes.assign(buf, buf + tamanho);
    std::free(buf);
    return g;
}

// All that the reader tells of one file. The tests compare this copy, so none of them handles a
// Leitor left on a closed stream.
struct Lido {
    Leitor::Resultado fim = Leitor::RUIM;
    std::vector<Comando> comandos;
    // The number of the pass a summary came with, counted from 1, and the 32 bits the file keeps
    // of it.
    std::vector<std::pair<std::size_t, std::uint32_t>> marcos;
    std::uint32_t total = 0;
    std::uint64_t resumo = 0;
    std::string erro;
    std::string ajustes;
};

// Puts the bytes in a temporary file and drives the reader as its callers must: the header first,
// then proxima for as long as the answer is PASSADA. Whatever ends the loop, a good end, a cut or
// a fault, is kept in fim.
Lido ler(const Bytes& b)
{
    Lido l;
    std::FILE* f = std::tmpfile();
    // data() of an empty vector may be null, so fwrite is skipped; the reader then meets a file of
    // 0 bytes, which is the case "empty".
    if (!b.empty())
        std::fwrite(b.data(), 1, b.size(), f);
    // Besides going back to the start, this is the repositioning that C asks for between writing a
    // stream and reading it.
    std::rewind(f);
    Leitor leitor(f, "s.rec");
    Leitor::Resultado res = leitor.cabecalho();
    l.ajustes = leitor.ajustes();
    while (res == Leitor::PASSADA) {
        Comando c;
        bool marco = false;
        std::uint32_t m = 0;
        res = leitor.proxima(c, marco, m);
        // The answer is looked at again because the call that meets the end or a fault brings no
        // command; pushing c then would add a pass the file does not hold.
        if (res == Leitor::PASSADA) {
            l.comandos.push_back(c);
            // The command is already in the list, so its size is the pass number from 1: a summary
            // that comes with the 60th pass is stored under 60.
            if (marco)
                l.marcos.emplace_back(l.comandos.size(), m);
        }
    }
    l.fim = res;
    l.total = leitor.total();
    l.resumo = leitor.resumo_final();
    l.erro = leitor.erro();
    std::fclose(f);
    return l;
}

// Two players whose keys change now and then, Escape and Enter, the
// request to leave, a pointer that wanders (to the ends of its range too).
std::vector<Comando> sessao_variada(unsigned semente, int n)
{
    // A fixed seed repeats the session at each run, so a failure can be looked into again.
    std::mt19937 g(semente);
    std::vector<Comando> v;
    // Declared outside the loop: each pass starts from the one before and changes little, which
    // gives the writer runs of equal passes as well as single changes.
    Comando c;
    for (int i = 0; i < n; ++i) {
        // The new state may equal the old one, so a draw here does not always change the command.
        if (g() % 7 == 0)
            definir_chave(c, static_cast<int>(g() % total_de_chaves), g() % 2);
        // A step of -20 to 20. Past the end of a short it wraps: 32767 + 5 = 32772 becomes -32764,
        // a jump almost as long as the whole range.
        if (g() % 5 == 0)
            c.ponteiro_x = static_cast<short>(c.ponteiro_x + static_cast<int>(g() % 41) - 20);
        // Keeps the low 16 bits of the draw, so y leaps anywhere in the range while x mostly
        // creeps.
        if (g() % 9 == 0)
            c.ponteiro_y = static_cast<short>(g());
        // Comes after the small step and replaces it, so that x is recorded exactly at an end of
        // its range and later steps start from there.
        if (g() % 50 == 0)
            c.ponteiro_x = g() % 2 ? -32768 : 32767;
        v.push_back(c);
    }
    return v;
}

TEST(SessionFile, CommandsAndSummariesReadBackAsWritten)
{
    // One direction is held, so the unchanging passes still differ from a default command and the
    // first of them has a field to record.
    Comando parado;
    parado.jogador[1].direcao[2] = true;
    struct Caso {
        const char* nome;
        std::vector<Comando> comandos;
        int bloco;
    } casos[] = {
        {"no pass", {}, 0},
        {"passes that never change", std::vector<Comando>(300, parado), 0},
        {"varied, one block", sessao_variada(1, 1500), 0},
        {"varied, a block every 7 passes", sessao_variada(2, 1500), 7},
        {"varied, a block every pass", sessao_variada(3, 400), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Gravado g = gravar(c.comandos, c.bloco);
        const Lido l = ler(g.bytes);
        ASSERT_EQ(l.fim, Leitor::FIM) << l.erro;
        EXPECT_EQ(l.ajustes, "[options]\nfps = 200\n");
        // An ASSERT, since the loop below indexes both lists by the written size.
        ASSERT_EQ(l.comandos.size(), g.comandos.size());
        for (std::size_t i = 0; i < g.comandos.size(); ++i)
            ASSERT_EQ(l.comandos[i], g.comandos[i]) << "pass " << i + 1;
        // Whole division, because a stretch not completed has no summary: 1500 passes give 25 and
        // 400 give 6, with 40 passes left over. The size of the blocks must not alter this, even
        // at one pass a block.
        ASSERT_EQ(l.marcos.size(), g.comandos.size() / passadas_por_marco);
        // n counts from 1, hence resumos[n - 1]. The file holds only the low 32 bits of each
        // summary, so the written one is cut down before comparing.
        for (const auto& [n, m] : l.marcos)
            EXPECT_EQ(m, static_cast<std::uint32_t>(g.resumos[n - 1])) << "pass " << n;
        EXPECT_EQ(l.total, g.comandos.size());
        EXPECT_EQ(l.resumo, 0x0123456789abcdefull);
    }
}

TEST(SessionFile, PassesLikeTheOneBeforeCostNextToNothing)
{
    // 6000 passes alike, in blocks of 100 as at 200 passes a second: one run
    // of a few bits a block, and 100 summaries of 4 bytes.
    Comando c;
    c.jogador[0].direcao[0] = true;
    const Gravado g = gravar(std::vector<Comando>(6000, c), 100);
    // 60 blocks at 3 bytes each. A block's frame alone takes at least 9 bytes as bloco builds it
    // (mark, length, count and two checks), so this bound covers the coded passes and not the
    // frames.
    EXPECT_LE(g.de_comandos, 60u * 3);
    EXPECT_EQ(g.de_resumos, 100u * 4);
}

// The whole file but its first n bytes: cut short after the passes it
// holds whole, which are the first passes written.
TEST(SessionFile, AFileCutAnywhereIsCutShortAfterThePassesItHolds)
{
    const Gravado g = gravar(sessao_variada(4, 700), 50);
    // Starts at 1 because a file of 0 bytes is a fault and not a cut, and stops short of the full
    // size, which would read as a good end.
    for (std::size_t n = 1; n < g.bytes.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n) + " of " + std::to_string(g.bytes.size()));
        const Lido l = ler(Bytes(g.bytes.begin(), g.bytes.begin() + static_cast<long>(n)));
        ASSERT_EQ(l.fim, Leitor::CORTADO) << l.erro;
        // For a cut file there is no end marker to give the count, so total has to be the number
        // of passes handed out.
        ASSERT_EQ(l.total, l.comandos.size());
        EXPECT_NE(l.erro.find("s.rec: cut short after " + std::to_string(l.total) + " passes"),
                  std::string::npos)
            << l.erro;
        for (std::size_t i = 0; i < l.comandos.size(); ++i)
            ASSERT_EQ(l.comandos[i], g.comandos[i]) << "pass " << i + 1;
    }
}

TEST(SessionFile, AFlippedByteAnywhereIsTold)
{
    // 400 passes in blocks of 90 make four full blocks and a last one of 40, so the flips also
    // fall on a block the end of the session closed.
    const Gravado g = gravar(sessao_variada(5, 400), 90);
    // Three flips of each byte: its lowest bit, its highest bit, and all eight.
    for (std::size_t i = 0; i < g.bytes.size(); ++i)
        for (const std::uint8_t mascara : {0x01, 0x80, 0xff}) {
            Bytes b = g.bytes;
            b[i] ^= mascara;
            const Lido l = ler(b);
            // CORTADO would be wrong here: a damaged length can point past the end of the file and
            // look like a cut. The check that follows the length and count is what lets the reader
            // tell the two apart.
            ASSERT_EQ(l.fim, Leitor::RUIM)
                << "byte " << i << " ^ " << int(mascara) << ": " << l.erro;
            // rfind from position 0 asks whether the message starts with this text.
            ASSERT_EQ(l.erro.rfind("s.rec: byte ", 0), 0u) << l.erro;
        }
}

// ---- hand-made files, for the faults no writer makes

std::uint32_t soma(const Bytes& b) { return crc32(b.data(), b.size()); }

// Appends the low n bytes of v, lowest first: le(b, 0x0102, 2) adds 02 01. Higher bits are
// dropped, which is how a 32-bit sum becomes a 2-byte check.
void le(Bytes& b, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes 0xac 0x02, and a
// value under 128 is one byte.
void varint(Bytes& b, std::uint64_t v)
{
    for (; v >= 0x80; v >>= 7)
        b.push_back(static_cast<std::uint8_t>(v | 0x80));
    b.push_back(static_cast<std::uint8_t>(v));
}

// A header whose checks match whatever it claims, so the reader's complaint is about the claim.
// With the defaults it is 23 bytes: 8 of magic, 2 of version, 1 and 1 of lengths, 2 of check, 5 of
// game version and 4 of check.
Bytes cabecalho(int versao = versao_do_formato, int lv = 5, std::uint64_t la = 0,
                const std::string& ajustes = "")
{
    Bytes b = {'B', 'A', 'R', 'C', 'O', 'S', 'R', 'P'};
    le(b, versao, 2);
    b.push_back(static_cast<std::uint8_t>(lv));
    // A real text gives its own length; la counts only without one, to claim a length the file
    // need not hold.
    varint(b, ajustes.empty() ? la : ajustes.size());
    // The sum is taken before le appends, so it covers the bytes so far and not itself. The last
    // sum of the header covers this one as well.
    le(b, soma(b), 2);
    for (int i = 0; i < lv; ++i)
        b.push_back('1');
    // Stops at 100 bytes: a claim of 2^40 has to be refused on the number alone, without a file of
    // that size.
    for (std::uint64_t i = 0; i < la && i < 100; ++i)
        b.push_back('#');
    b.insert(b.end(), ajustes.begin(), ajustes.end());
    le(b, soma(b), 4);
    return b;
}

// The first bit goes to the top of the first byte: "1 0 0" becomes 0x80.
Bytes em_bits(const std::string& bits)
{
    Bytes dados;
    int n = 0;
    for (char c : bits) {
        if (c == ' ')
            continue;
        // Each new byte starts at zero, so the bits missing from the last one are zeros.
        if (n % 8 == 0)
            dados.push_back(0);
        if (c == '1')
            dados.back() |= static_cast<std::uint8_t>(0x80 >> (n % 8));
        ++n;
    }
    return dados;
}

// A block of the given bits ("1 01 0001...", spaces ignored) after the
// given summaries' bytes; `curta` spoils the check of its length and count.
Bytes bloco(const std::string& bits, std::uint64_t passadas, std::uint64_t tamanho = 0,
            const Bytes& marcos = {}, bool curta = false)
{
    // The summaries stand before the bits and inside the length, as the reader expects them.
    Bytes dados = marcos;
    const Bytes b2 = em_bits(bits);
    dados.insert(dados.end(), b2.begin(), b2.end());
    Bytes b = {'P'};
    // 0 means the true size; any other value is written as a false length over the same data.
    varint(b, tamanho ? tamanho : dados.size());
    varint(b, passadas);
    // Flips one bit of the short check alone. The long check below is summed over the spoilt bytes
    // and still matches, so only the short one can be at fault.
    le(b, soma(b) ^ (curta ? 1 : 0), 2);
    b.insert(b.end(), dados.begin(), dados.end());
    le(b, soma(b), 4);
    return b;
}

// The end marker: its letter, the count of passes, the final summary and a check over the three,
// 17 bytes in all.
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
    // A run: its length less one (Golomb: "1" is 0), the changed fields
    // ("1" and 4 bits each, then "0"), the pointer ("0": unmoved).
    const std::string uma = "1 0 0";
    // Where the first byte after a default header stands: the block's letter is at h and its
    // length starts at h + 1, which the expected messages name.
    const std::size_t h = cabecalho().size();
    // To read the bits of a run: count the zeros, take one digit more than that, and the number is
    // the run's length. "011" is one zero and 11, a run of 3; "00000 111101" is five zeros and
    // 111101, a run of 61. That run passes the 60th pass, so its block carries one summary of 4
    // bytes.
    struct Caso {
        const char* nome;
        Bytes bytes;
        Leitor::Resultado fim;
        // A part of the expected message; the empty one of the good files is found in any text.
        std::string mensagem;
    } casos[] = {
        {"a good file of one pass", juntar({cabecalho(), bloco(uma, 1), fim(1)}), Leitor::FIM, ""},
        {"a good file of 61 passes in one run",
         juntar({cabecalho(), bloco("00000 111101 0 0", 61, 0, {1, 2, 3, 4}), fim(61)}),
         Leitor::FIM, ""},
        {"empty", {}, Leitor::RUIM, "s.rec: byte 0: empty file"},
        {"another magic", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, Leitor::RUIM,
         "s.rec: byte 0: not a recorded session of this game (wrong magic)"},
        {"the magic alone", Bytes{'B', 'A', 'R', 'C', 'O', 'S', 'R', 'P'}, Leitor::CORTADO,
         "s.rec: cut short after 0 passes (byte 8: no end marker)"},
        {"a newer format", cabecalho(5), Leitor::RUIM,
         "s.rec: byte 8: format version 5 is newer than this game reads (4)"},
        {"format 0", cabecalho(0), Leitor::RUIM, "s.rec: byte 8: format version 0 does not exist"},
        {"format 3, still read", juntar({cabecalho(3), bloco(uma, 1), fim(1)}), Leitor::FIM, ""},
        {"format 2", cabecalho(2), Leitor::RUIM,
         "s.rec: byte 8: format version 2 is older than this game reads (3, which records "
         "commands): record the session again"},
        {"no game version", cabecalho(versao_do_formato, 0), Leitor::RUIM,
         "s.rec: byte 10: a game version of 0 bytes (1 to 32)"},
        {"a huge settings text", cabecalho(versao_do_formato, 5, 1ull << 40), Leitor::RUIM,
         "s.rec: byte 11: a settings text of 1099511627776 is past the most, 65536"},
        {"a varint of eleven bytes", juntar({cabecalho(), Bytes{'P', 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}}),
         Leitor::RUIM, "byte " + std::to_string(h + 1) + ": a block of bytes: is too large"},
        {"a huge block", juntar({cabecalho(), bloco(uma, 1, 1ull << 33)}), Leitor::RUIM,
         "a block of bytes: 8589934592 is past the most, 8388608"},
        {"too many passes in a block", juntar({cabecalho(), bloco(uma, (1u << 20) + 1)}),
         Leitor::RUIM, "a block of passes: 1048577 is past the most, 1048576"},
        {"a block of no passes", juntar({cabecalho(), bloco(uma, 0)}), Leitor::RUIM,
         "a block of no passes"},
        {"a damaged length's check", juntar({cabecalho(), bloco(uma, 1, 0, {}, true), fim(1)}),
         Leitor::RUIM,
         "byte " + std::to_string(h) + ": the check of the block's length and count does not match"},
        {"no room for the summaries", juntar({cabecalho(), bloco(uma, 60, 0, {1, 2, 3})}),
         Leitor::RUIM, "a block of 4 bytes cannot hold the summaries of its 60 passes"},
        {"neither block nor end", juntar({cabecalho(), Bytes{'X'}}), Leitor::RUIM,
         "byte " + std::to_string(h) + ": neither a block nor the end marker (0x58)"},
        {"a run past its block", juntar({cabecalho(), bloco("011 0 0", 2)}), Leitor::RUIM,
         "pass 1: a run of 3 passes, past the 2 left in its block"},
        {"a run too long", juntar({cabecalho(), bloco(std::string(41, '0') + "1", 1)}),
         Leitor::RUIM, "pass 1: a run too long"},
        {"a field that is none", juntar({cabecalho(), bloco("1 1 1111 0 0", 1)}), Leitor::RUIM,
         "pass 1: no such field (15)"},
        // Format 3 had no pause: its field 14 is none.
        {"the pause in format 3", juntar({cabecalho(3), bloco("1 1 1110 0 0", 1)}), Leitor::RUIM,
         "pass 1: no such field (14)"},
        {"the pause in format 4", juntar({cabecalho(), bloco("1 1 1110 0 0", 1), fim(1)}),
         Leitor::FIM, ""},
        {"fields out of order", juntar({cabecalho(), bloco("1 1 0011 1 0001 0 0", 1)}),
         Leitor::RUIM, "pass 1: the changed fields out of order"},
        // x from 0 by +40000 (zigzag 80000: Golomb of 17 zeros).
        {"a pointer past the range",
         juntar({cabecalho(), bloco("1 0 1 0000000000000000 10011100010000001 1", 1)}),
         Leitor::RUIM, "pass 1: a pointer past the range"},
        {"a pass past its block", juntar({cabecalho(), bloco("1 1 0000 1 0001 1 001", 1)}), Leitor::RUIM,
         "pass 1 runs past the end of its block"},
        {"bits left over", juntar({cabecalho(), bloco("1 0 0 1 0 0 0000 0000 1", 1)}),
         Leitor::RUIM, "the block holds more bits than its passes"},
        {"an end that miscounts", juntar({cabecalho(), bloco(uma, 1), fim(2)}), Leitor::RUIM,
         "the end marker counts 2 passes, the file holds 1"},
        {"bytes after the end", juntar({cabecalho(), bloco(uma, 1), fim(1), Bytes{0}}),
         Leitor::RUIM, "bytes after the end marker"},
        {"no end", juntar({cabecalho(), bloco(uma, 1)}), Leitor::CORTADO,
         "cut short after 1 passes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Lido l = ler(c.bytes);
        EXPECT_EQ(l.fim, c.fim) << l.erro;
        EXPECT_NE(l.erro.find(c.mensagem), std::string::npos) << l.erro;
        // Only faults start with the byte; a cut names the passes first.
        if (c.fim == Leitor::RUIM) {
            EXPECT_EQ(l.erro.rfind("s.rec: byte ", 0), 0u) << l.erro;
        }
    }
}

// The file of the first format, which held every question a pass asked:
// one pass that holds Escape for 65,536 answers (the wait for its release),
// as that format wrote it. It is refused by its version, before any pass.
TEST(SessionFile, AFileOfTheFirstFormatIsRefusedNamingItsVersion)
{
    // Two inserts of Escape, then "the last two again" 32,767 times, then
    // "the pass ends".
    std::string bits = "0 1 0001 0000 1 0001 0000 1 0000001 ";
    // The count less one, as the code stores it, so k + 1 below is the count again.
    const std::uint64_t k = 32767 - 1;
    // The digits of k + 1 in binary: 32767 has 15, so 14 zeros go before fifteen ones.
    const int n = 64 - __builtin_clzll(k + 1);
    bits += std::string(static_cast<std::size_t>(n - 1), '0');
    for (int i = n - 1; i >= 0; --i)
        bits += ((k + 1) >> i) & 1 ? '1' : '0';
    bits += " 000001";
    const Lido l = ler(juntar({cabecalho(1), bloco(bits, 1), fim(1)}));
    EXPECT_EQ(l.fim, Leitor::RUIM);
    // The whole message is compared: a complaint about the block's bits would mean the reader went
    // past the version.
    EXPECT_EQ(l.erro, "s.rec: byte 8: format version 1 is older than this game reads (3, which "
                      "records commands): record the session again");
    EXPECT_TRUE(l.comandos.empty());
}

// A race of format 3 ran by rules that let the boats overlap and leave the
// window: refused before any pass, its version named; free sailing of 3
// and a race of today's format open, and 3's levels read as today's.
TEST(SessionFile, AnOlderFormatIsReadByItsOwnRules)
{
    struct Caso {
        int versao;
        const char* ajustes;
        int status;
    } casos[] = {
        {3, "[options]\nregatta = yes\n", status_ruim},
        {3, "[options]\nregatta = no\n", 0},
        {versao_do_formato, "[options]\nregatta = yes\n", 0},
        // Its three levels of the computer are today's 1, 3 and 5.
        {3, "[player1]\ncomputer = 2\n[player2]\ncomputer = 3\n", 0},
    };
    // mkstemp writes the name it chose into this array, so it cannot be a pointer to a literal.
    char nome[] = "/tmp/session_file_test_XXXXXX";
    const int fd = mkstemp(nome);
    ASSERT_GE(fd, 0);
    // Only the name is wanted: each case opens the file again by it, and "wb" empties it of the
    // case before.
    close(fd);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "format " << c.versao << ", " << c.ajustes);
        const Bytes b = juntar({cabecalho(c.versao, 5, 0, c.ajustes),
                                bloco("1 0 0", 1), fim(1)});
        std::FILE* f = std::fopen(nome, "wb");
        ASSERT_TRUE(f);
        std::fwrite(b.data(), 1, b.size(), f);
        // Closed before abrir_sessao opens the name, or the bytes could still be in this stream's
        // buffer.
        std::fclose(f);
        // Destroyed in reverse order, so the reader goes before the file; all three are new for
        // each case, and no setting leaks into the next.
        Arquivo arquivo;
        std::optional<Leitor> leitor;
        Opcoes opcoes;
        // Paired with the GetCapturedStderr below; the check between them is an EXPECT, which goes
        // on after a failure, so the capture is always ended.
        testing::internal::CaptureStderr();
        EXPECT_EQ(abrir_sessao(nome, arquivo, leitor, opcoes), c.status);
        const std::string erro = testing::internal::GetCapturedStderr();
        if (c.status)
            EXPECT_NE(erro.find("a race recorded in format version 3, by older rules"),
                      std::string::npos) << erro;
        else
            EXPECT_EQ(erro, "");
        // Picks out the case of the computer's levels. An old level n reads as 2n - 1: the file's
        // 2 and 3 become 3 and 5.
        if (c.status == 0 && c.versao == 3 && std::string(c.ajustes).find("computer") != std::string::npos) {
            EXPECT_EQ(opcoes.computador[0], 3);
            EXPECT_EQ(opcoes.computador[1], 5);
        }
    }
    std::remove(nome);
}

} // namespace
