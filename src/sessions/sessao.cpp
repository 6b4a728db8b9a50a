/*
 * Turns passes of answers into a compact stream of bits on disk and back again. Escritor writes
 * the header at once, packs each pass as its differences from the one before, closes blocks as
 * they fill and ends with terminar(). Leitor needs cabecalho() first and then hands out passes one
 * by one through proxima(). Both sides keep a Contexto that is not stored in the file, so they
 * must change it in the same way at the same steps. A new block does not reset it, so a file can
 * only be read in order from its start.
 */
#include "sessions/sessao.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr char magica[8] = {'B', 'A', 'R', 'C', 'O', 'S', 'R', 'P'};
constexpr int marca_bloco = 'P';
constexpr int marca_fim = 'E';
// A block is closed once it is this large, whatever the clock says.
constexpr std::size_t bloco_cheio = 256u * 1024 * 8;

// The codes of a changed pass's answers, against the pass before: code k is
// k - 1 zero bits and a one.
enum Codigo {
    // The numbers are also the lengths in bits: COPIA is written 1, PULA 001 and REPETE 0000001.
    // Reordering or inserting a code changes the file format.
    COPIA = 1,       // the old answer i again
    NOVO_VALOR,      // the old question i, another value
    PULA,            // the old answer i is gone
    INSERE,          // a question the old pass had not here: 4 bits and its value
    FIM_COPIA,       // the rest of the old answers, and the pass ends
    FIM_CORTA,       // the pass ends here
    REPETE,          // the last two answers again, k times (Golomb of k - 1)
    total_de_codigos // seven zeros: no code
};

const char* const nomes[total_de_perguntas - total_de_acoes] = {"pointer x", "pointer y",
                                                               "button", "request to leave"};

// Indexed by the number of a Laco. The file stores that number in two bits, and the reader refuses
// 3, which would fall past this table.
const char* const nomes_dos_lacos[] = {"the root menu", "the credits", "the play loop"};

// Folds the sign into the lowest bit so that small steps either way give small numbers: 0, -1, 1,
// -2 become 0, 1, 2, 3. zague() undoes it.
std::uint64_t zigue(std::int64_t d) { return (static_cast<std::uint64_t>(d) << 1) ^ (d < 0 ? ~0ull : 0); }
std::int64_t zague(std::uint64_t z) { return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1); }

// Keeps the last value of each question, the base for the next pointer difference. Writer and
// reader both call it for the same answers, after the value is coded and not before.
void anotar(Contexto& c, const Resposta& r)
{
    c.ultimo[r.pergunta] = r.valor;
}

// Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01, as
// Leitor::inteiro() reads it.
void escreve32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Seven bits a byte, the lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02. Zero still takes one byte.
void varint(std::vector<std::uint8_t>& b, std::uint64_t v)
{
    while (v >= 0x80) {
        b.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    b.push_back(static_cast<std::uint8_t>(v));
}

// Must come last in a piece: the checksum covers all the bytes before it, a short check among
// them, and Leitor::checksum() takes its own sum over that same stretch.
void com_crc(std::vector<std::uint8_t>& b) { escreve32(b, crc32(b.data(), b.size())); }

// The low two bytes of the checksum.
void verificacao_curta(std::vector<std::uint8_t>& b)
{
    const std::uint32_t c = crc32(b.data(), b.size());
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
}

std::string numero_do_byte(int b)
{
    char t[8];
    std::snprintf(t, sizeof t, "0x%02x", b);
    return t;
}

} // namespace

// Actions come first and the other four follow: with twelve actions, 12 is "pointer x". A number
// outside both ranges gives "?" and reads no table.
const char* nome_da_pergunta(int p)
{
    if (p >= 0 && p < total_de_acoes)
        return nome_da_acao(static_cast<Acao>(p));
    return p >= total_de_acoes && p < total_de_perguntas ? nomes[p - total_de_acoes] : "?";
}

// Answers go in so that each one's place equals its question's number, which comando_de() checks
// and then uses as an index. The whole command goes in, changed or not, and the encoder drops what
// repeats.
Passada passada_de(Laco laco, const Comando& c)
{
    Passada p;
    p.laco = laco;
    p.respostas.reserve(total_de_perguntas);
    for (int i = 0; i < total_de_acoes; ++i)
        p.respostas.push_back({static_cast<std::uint8_t>(i), c.acao(static_cast<Acao>(i))});
    p.respostas.push_back({P_PONTEIRO_X, c.ponteiro_x});
    p.respostas.push_back({P_PONTEIRO_Y, c.ponteiro_y});
    p.respostas.push_back({P_BOTAO, c.botao});
    p.respostas.push_back({P_SAIDA, c.saida});
    return p;
}

// The checks all run before the first write, so a false return leaves `c` as it was. They also
// make the casts to short below exact, since a pointer value outside -32768 to 32767 is refused.
bool comando_de(const Passada& p, Comando& c)
{
    if (p.respostas.size() != total_de_perguntas)
        return false;
    for (int i = 0; i < total_de_perguntas; ++i) {
        const Resposta& r = p.respostas[static_cast<std::size_t>(i)];
        if (r.pergunta != i || (!pergunta_de_numero(i) && r.valor != 0 && r.valor != 1) ||
            (pergunta_de_numero(i) && (r.valor < -32768 || r.valor > 32767)))
            return false;
    }
    for (int i = 0; i < total_de_acoes; ++i)
        c.definir(static_cast<Acao>(i), p.respostas[static_cast<std::size_t>(i)].valor);
    c.ponteiro_x = static_cast<short>(p.respostas[P_PONTEIRO_X].valor);
    c.ponteiro_y = static_cast<short>(p.respostas[P_PONTEIRO_Y].valor);
    c.botao = p.respostas[P_BOTAO].valor;
    c.saida = p.respostas[P_SAIDA].valor;
    return true;
}
const char* nome_do_laco(Laco l) { return nomes_dos_lacos[static_cast<int>(l)]; }

// The usual reflected CRC-32: the text "123456789" gives 0xcbf43926. The complement on entry
// undoes the one on exit, so passing an earlier result as `crc` carries the sum on over more
// bytes. No bytes give back `crc` itself.
std::uint32_t crc32(const std::uint8_t* dados, std::size_t n, std::uint32_t crc)
{
    // Built on the first call and kept. Each entry is the effect of one whole byte, so the loop
    // below takes a byte a step instead of a bit.
    static const auto tabela = [] {
        std::uint32_t t[256];
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return std::to_array(t);
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = tabela[(crc ^ dados[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// ---- writing

std::FILE* criar_gravacao(const std::string& caminho, bool forcar, std::string& erro)
{
    // O_EXCL makes the test for an existing file and its creation one step, so no file that
    // appears in between is overwritten. With `forcar` the old content is gone as soon as the file
    // opens.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (forcar ? O_TRUNC : O_EXCL),
                          0644);
    if (fd < 0) {
        erro = caminho + ": " +
               (errno == EEXIST ? std::string("the file exists (--force writes over it)")
                                : "cannot be created (" + std::string(std::strerror(errno)) + ")");
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        // The reason is taken from errno before close(), which may change it.
        erro = caminho + ": cannot be created (" + std::string(std::strerror(errno)) + ")";
        ::close(fd);
    }
    return f;
}

// Both texts are cut to the lengths the reader accepts. It also refuses a game version of no
// bytes, so `versao` must not be empty. A failed write shows in falhou(), not as an exception.
Escritor::Escritor(std::FILE* arquivo, std::string nome, const std::string& versao,
                   const std::string& ajustes)
    : arquivo_(arquivo), nome_(std::move(nome))
{
    std::vector<std::uint8_t> b(std::begin(magica), std::end(magica));
    b.push_back(versao_do_formato & 0xff);
    b.push_back(versao_do_formato >> 8);
    const std::size_t lv = std::min<std::size_t>(versao.size(), 32);
    const std::size_t la = std::min(ajustes.size(), max_ajustes_no_arquivo);
    b.push_back(static_cast<std::uint8_t>(lv));
    varint(b, la);
    // The lengths have a check of their own, so that a damaged one is told as such.
    verificacao_curta(b);
    b.insert(b.end(), versao.begin(), versao.begin() + static_cast<long>(lv));
    b.insert(b.end(), ajustes.begin(), ajustes.begin() + static_cast<long>(la));
    com_crc(b);
    gravar(b);
}

Escritor::~Escritor()
{
    if (arquivo_)
        std::fclose(arquivo_);
}

void Escritor::gravar(const std::vector<std::uint8_t>& bytes)
{
    // After the first error nothing more reaches the file, so the first message stays and no later
    // block follows a broken one. The flush below hands each piece to the system, so finished
    // blocks outlive a crash of the program.
    if (falhou() || !arquivo_)
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), arquivo_) != bytes.size() ||
        std::fflush(arquivo_) != 0)
        erro_ = nome_ + ": cannot be written (" + std::strerror(errno) + "); the recording stops";
}

void Escritor::bit(bool b)
{
    // Bits fill a byte from the top: 1, 0, 1 gives 0xA0. A new byte starts as zeros, so the unused
    // end of a block is already the zero padding that proxima() checks for.
    if (bits_ % 8 == 0)
        bloco_.push_back(0);
    if (b)
        bloco_.back() |= static_cast<std::uint8_t>(0x80 >> (bits_ % 8));
    ++bits_;
}

void Escritor::bits(std::uint64_t v, int n)
{
    for (int i = n - 1; i >= 0; --i)
        bit((v >> i) & 1);
}

void Escritor::golomb(std::uint64_t v)
{
    // Exponential Golomb: the length of v + 1 in zeros, then v + 1.
    const std::uint64_t w = v + 1;
    // The zeros tell the reader how many bits follow the leading one. For v = 0, w is 1 and the
    // code is a single 1; for v = 4, w is 5, three bits long, and the code is 00101.
    const int n = 64 - __builtin_clzll(w);
    bits(0, n - 1);
    bits(w, n);
}

// A pointer goes as its distance from the last value of that same question: from 100 to 98 is -2,
// folded to 3, written 00100. The caller must call anotar() only afterwards.
void Escritor::valor(const Resposta& r)
{
    if (pergunta_de_numero(r.pergunta))
        golomb(zigue(std::int64_t(r.valor) - ctx_.ultimo[r.pergunta]));
    else
        bit(r.valor != 0);
}

// An ordinary pass with one action changed is short. If action 3 flips, it takes 0 (changed), 1
// (same loop), three copies 111, 01 for the new value and 00001 for the rest: 12 bits for sixteen
// answers.
void Escritor::passada(const Passada& p, std::uint64_t resumo)
{
    if (falhou())
        return;
    if (p.respostas.size() > max_respostas) {
        erro_ = nome_ + ": pass " + std::to_string(total_ + 1) + " read more than " +
                std::to_string(max_respostas) + " answers; the recording stops there";
        return;
    }
    const std::vector<Resposta>& a = ctx_.anterior.respostas;
    const std::vector<Resposta>& c = p.respostas;
    // The loop counts in this comparison too. An equal pass costs one bit and leaves the context
    // alone, as its values are already noted there.
    if (p == ctx_.anterior) {
        bit(true);
    } else {
        bit(false);
        if (p.laco == ctx_.anterior.laco) {
            bit(true);
        } else {
            bit(false);
            bits(static_cast<unsigned>(p.laco), 2);
        }
        auto codigo = [&](Codigo k) { bits(1, k); };
        // `i` walks the old answers and `j` the new. The tests below run from the special to the
        // general and the first that fits wins. Each code moves at least one of the two, so the
        // loop ends.
        std::size_t i = 0, j = 0;
        while (true) {
            if (j == c.size()) {
                codigo(i == a.size() ? FIM_COPIA : FIM_CORTA);
                break;
            }
            const std::size_t resto = c.size() - j;
            // Both tails must be equally long, since the code carries no length. The limit of 64
            // bounds the comparison made at each step; a longer equal tail goes out through the
            // other codes until it is that short.
            if (a.size() - i == resto && resto <= 64 &&
                std::equal(a.begin() + static_cast<long>(i), a.end(), c.begin() + static_cast<long>(j))) {
                codigo(FIM_COPIA);
                for (; j < c.size(); ++j)
                    anotar(ctx_, c[j]);
                break;
            }
            // An alternating pair is sent as a count: A B A B A B is A, B and then REPETE with k =
            // 2, written as golomb(1). Only whole pairs count, and `i` stays put, as it does in
            // the reader.
            if (j >= 2 && j + 1 < c.size() && c[j] == c[j - 2] && c[j + 1] == c[j - 1]) {
                std::size_t k = 1;
                while (j + 2 * k + 1 < c.size() && c[j + 2 * k] == c[j - 2] &&
                       c[j + 2 * k + 1] == c[j - 1])
                    ++k;
                codigo(REPETE);
                golomb(k - 1);
                j += 2 * k; // the same two answers: nothing new to note
                continue;
            }
            if (i < a.size() && a[i] == c[j]) {
                codigo(COPIA);
                anotar(ctx_, c[j]);
                ++i, ++j;
                continue;
            }
            // The equality test above has failed, so the values differ. A yes-or-no answer then
            // has only one other value, and the code alone says it; only a pointer needs its value
            // written.
            if (i < a.size() && a[i].pergunta == c[j].pergunta) {
                codigo(NOVO_VALOR);
                if (pergunta_de_numero(c[j].pergunta))
                    valor(c[j]);
                anotar(ctx_, c[j]);
                ++i, ++j;
                continue;
            }
            // Looks up to three old answers past `i`. If the question turns up there, the one at
            // `i` has gone and is skipped; otherwise the new answer counts as an insertion.
            const auto perto = a.begin() + static_cast<long>(std::min(a.size(), i + 4));
            if (i < a.size() &&
                std::any_of(a.begin() + static_cast<long>(i) + 1, perto,
                            [&](const Resposta& r) { return r.pergunta == c[j].pergunta; })) {
                codigo(PULA);
                ++i;
                continue;
            }
            codigo(INSERE);
            bits(c[j].pergunta, 4);
            valor(c[j]);
            anotar(ctx_, c[j]);
            ++j;
        }
        ctx_.anterior = p;
    }
    ++total_;
    ++no_bloco_;
    // The summary goes inside the block, right after the pass's own bits, and decodificar() finds
    // it by the same count. The count runs over the whole session and does not restart with a
    // block.
    if (total_ % passadas_por_marco == 0)
        bits(resumo & 0xffffffffu, 32);
    // Tested only between passes, so a pass and its summary stay in one block. The block may
    // therefore go past the mark by what the last pass took.
    if (bits_ >= bloco_cheio)
        descarregar();
}

void Escritor::descarregar()
{
    // The reader refuses a block of no passes, so none is written. This also lets terminar() call
    // here without asking whether anything is pending.
    if (no_bloco_ == 0)
        return;
    std::vector<std::uint8_t> b{marca_bloco};
    varint(b, bloco_.size());
    varint(b, no_bloco_);
    // Its own check, so that a damaged length is told as such.
    verificacao_curta(b);
    b.insert(b.end(), bloco_.begin(), bloco_.end());
    com_crc(b);
    gravar(b);
    // Only the bits start over. The context carries on, and the first pass of the next block is
    // coded against the last of this one.
    bloco_.clear();
    bits_ = 0;
    no_bloco_ = 0;
}

// The end marker goes after the last block because the reader checks its count against the passes
// decoded so far. After an earlier error gravar() writes nothing, so the file is left without a
// marker.
void Escritor::terminar(std::uint64_t resumo)
{
    descarregar();
    std::vector<std::uint8_t> b{marca_fim};
    escreve32(b, total_);
    escreve32(b, static_cast<std::uint32_t>(resumo));
    escreve32(b, static_cast<std::uint32_t>(resumo >> 32));
    com_crc(b);
    gravar(b);
    // A late write error can show up only at fclose(), so its result counts too. The file is
    // closed even after a failure, and the null pointer below keeps the destructor from closing it
    // again.
    if (arquivo_ && std::fclose(arquivo_) != 0 && !falhou())
        erro_ = nome_ + ": cannot be written (" + std::strerror(errno) + ")";
    arquivo_ = nullptr;
}

// ---- reading

Leitor::Leitor(std::FILE* arquivo, std::string nome) : arquivo_(arquivo), nome_(std::move(nome)) {}

Leitor::Resultado Leitor::falha(std::uint64_t byte, const std::string& o_que)
{
    erro_ = nome_ + ": byte " + std::to_string(byte) + ": " + o_que;
    return RUIM;
}

Leitor::Resultado Leitor::cortado()
{
    erro_ = nome_ + ": cut short after " + std::to_string(total_) + " passes (byte " +
            std::to_string(pos_) + ": no end marker)";
    return CORTADO;
}

// Every read of the file goes through here, so `pos_` gives the offset for messages and `lidos_`
// holds just what the next check covers. Whoever starts a new piece must clear `lidos_` first.
int Leitor::byte()
{
    const int c = std::getc(arquivo_);
    if (c != EOF) {
        ++pos_;
        lidos_.push_back(static_cast<std::uint8_t>(c));
    }
    return c;
}

// A little-endian base-128 number of at most 10 bytes; RUIM when it passes
// `maximo`, CORTADO at the end of the file.
bool Leitor::varint(std::uint64_t& v, std::uint64_t maximo, const char* o_que, Resultado& r)
{
    const std::uint64_t onde = pos_;
    v = 0;
    for (int i = 0;; ++i) {
        const int c = byte();
        if (c == EOF) {
            r = cortado();
            return false;
        }
        // Nine bytes carry 63 bits, so the tenth may add only one. A larger value would overflow,
        // and one with the top bit set would go on to an eleventh byte; both are refused here,
        // which bounds the loop.
        if (i == 9 && c > 1) {
            r = falha(onde, std::string(o_que) + " is too large");
            return false;
        }
        v |= static_cast<std::uint64_t>(c & 0x7f) << (7 * i);
        if (!(c & 0x80))
            break;
    }
    if (v > maximo) {
        r = falha(onde, std::string(o_que) + " " + std::to_string(v) + " is past the most, " +
                            std::to_string(maximo));
        return false;
    }
    return true;
}

bool Leitor::inteiro(int n, std::uint64_t& v)
{
    v = 0;
    for (int i = 0; i < n; ++i) {
        const int c = byte();
        if (c == EOF)
            return false;
        v |= static_cast<std::uint64_t>(c) << (8 * i);
    }
    return true;
}

int Leitor::verificacao_curta()
{
    // Computed before inteiro() reads on, because the stored bytes also land in `lidos_` and would
    // otherwise enter their own sum. They do belong to the full checksum that comes later, as in
    // the writer.
    const std::uint32_t calculado = crc32(lidos_.data(), lidos_.size()) & 0xffff;
    std::uint64_t guardado = 0;
    if (!inteiro(2, guardado))
        return -1;
    return guardado == calculado;
}

int Leitor::checksum()
{
    const std::uint32_t calculado = crc32(lidos_.data(), lidos_.size());
    std::uint64_t guardado = 0;
    if (!inteiro(4, guardado))
        return -1;
    return guardado == calculado;
}

// Must be called once, before proxima(). The format version is judged before the lengths, as
// another format could lay them out differently. Offsets in the messages follow the layout: eight
// bytes of magic, the version at 8, the lengths from 10.
Leitor::Resultado Leitor::cabecalho()
{
    lidos_.clear();
    for (std::size_t i = 0; i < sizeof magica; ++i) {
        const int c = byte();
        if (c == EOF)
            return i == 0 ? falha(0, "empty file") : cortado();
        if (c != static_cast<unsigned char>(magica[i]))
            return falha(0, "not a recorded session of this game (wrong magic)");
    }
    std::uint64_t versao = 0;
    if (!inteiro(2, versao))
        return cortado();
    if (versao > versao_do_formato)
        return falha(8, "format version " + std::to_string(versao) +
                            " is newer than this game reads (" +
                            std::to_string(versao_do_formato) + ")");
    if (versao == 0)
        return falha(8, "format version 0 does not exist");
    if (versao < versao_do_formato)
        return falha(8, "format version " + std::to_string(versao) +
                            " records the questions each pass asked, which this game no "
                            "longer reads: record the session again");
    const int lv = byte();
    if (lv == EOF)
        return cortado();
    if (lv == 0 || lv > 32)
        return falha(10, "a game version of " + std::to_string(lv) + " bytes (1 to 32)");
    Resultado r = RUIM;
    std::uint64_t la = 0;
    if (!varint(la, max_ajustes_no_arquivo, "a settings text of", r))
        return r;
    // Checked before either text is read, so a damaged length is reported here and not as a failed
    // checksum or a file cut short.
    if (const int c = verificacao_curta(); c <= 0)
        return c < 0 ? cortado() : falha(10, "the check of the header's lengths does not match");
    for (int i = 0; i < lv; ++i) {
        const int c = byte();
        if (c == EOF)
            return cortado();
        versao_ += static_cast<char>(c);
    }
    ajustes_.reserve(la);
    for (std::uint64_t i = 0; i < la; ++i) {
        const int c = byte();
        if (c == EOF)
            return cortado();
        ajustes_ += static_cast<char>(c);
    }
    const int soma = checksum();
    if (soma < 0)
        return cortado();
    if (!soma)
        return falha(0, "the header's checksum does not match: a damaged byte in bytes 0 to " +
                            std::to_string(pos_ - 1));
    return PASSADA;
}

Leitor::Resultado Leitor::bloco()
{
    lidos_.clear();
    inicio_do_bloco_ = pos_;
    const int marca = byte();
    if (marca == EOF)
        return cortado();
    if (marca == marca_fim)
        return fim();
    if (marca != marca_bloco)
        return falha(inicio_do_bloco_, "neither a block nor the end marker (" + numero_do_byte(marca) + ")");
    Resultado r = RUIM;
    std::uint64_t tamanho = 0, passadas = 0;
    if (!varint(tamanho, max_bloco, "a block of bytes:", r))
        return r;
    if (tamanho == 0)
        return falha(inicio_do_bloco_ + 1, "an empty block");
    // A pass takes at least one bit, so a block of 10 bytes can hold at most 80 passes. A larger
    // count must be wrong.
    if (!varint(passadas, tamanho * 8, "a block of passes:", r))
        return r;
    if (passadas == 0)
        return falha(inicio_do_bloco_ + 1, "a block of no passes");
    if (const int c = verificacao_curta(); c <= 0)
        return c < 0 ? cortado() : falha(inicio_do_bloco_, "the check of the block's length and count does not match");
    // Read in pieces, so that a length the file does not hold costs nothing.
    bloco_.clear();
    bloco_cortado_ = false;
    while (bloco_.size() < tamanho) {
        const int c = byte();
        if (c == EOF) {
            bloco_cortado_ = true;
            break;
        }
        bloco_.push_back(static_cast<std::uint8_t>(c));
    }
    // A file that ends inside the checksum also counts as cut, even with all the block's bytes
    // present. Passes from a cut block are handed out without that checksum, which was not there
    // to compare.
    if (!bloco_cortado_) {
        const int soma = checksum();
        bloco_cortado_ = soma < 0;
        if (soma == 0)
            return falha(inicio_do_bloco_,
                         "the checksum of the block of bytes " + std::to_string(inicio_do_bloco_) +
                             " to " + std::to_string(pos_ - 1) +
                             " does not match: a damaged byte in it");
    }
    // A block cut short still gives the passes it holds whole.
    bit_ = 0;
    restantes_ = passadas;
    return PASSADA;
}

Leitor::Resultado Leitor::fim()
{
    std::uint64_t total = 0;
    if (!inteiro(4, total))
        return cortado();
    std::uint64_t h = 0;
    if (!inteiro(8, h))
        return cortado();
    // The checksum comes before the count, so a damaged marker is not reported as a wrong number
    // of passes.
    const int soma = checksum();
    if (soma < 0)
        return cortado();
    if (!soma)
        return falha(inicio_do_bloco_, "the end marker's checksum does not match");
    if (total != total_)
        return falha(inicio_do_bloco_, "the end marker counts " + std::to_string(total) +
                                           " passes, the file holds " + std::to_string(total_));
    // The extra byte has already moved `pos_` on, hence the - 1 that names its own place.
    if (byte() != EOF)
        return falha(pos_ - 1, "bytes after the end marker");
    final_ = h;
    acabou_ = true;
    return FIM;
}

// Takes bits from the top of each byte down, as the writer lays them. False means the block is
// used up and leaves `b` unset.
bool Leitor::bit(unsigned& b)
{
    if (bit_ >= bloco_.size() * 8)
        return false;
    b = (bloco_[bit_ / 8] >> (7 - bit_ % 8)) & 1;
    ++bit_;
    return true;
}

bool Leitor::bits(int n, std::uint64_t& v)
{
    v = 0;
    for (int i = 0; i < n; ++i) {
        unsigned b;
        if (!bit(b))
            return false;
        v = v << 1 | b;
    }
    return true;
}

bool Leitor::golomb(std::uint64_t& v)
{
    int zeros = 0;
    unsigned b = 0;
    while (true) {
        if (!bit(b))
            return false;
        if (b)
            break;
        // No more than 32 zeros are needed for the difference of two 32-bit values, so a longer
        // run is damage. Stopping here also keeps the shift below within 64 bits.
        if (++zeros > 40)
            return false;
    }
    std::uint64_t resto = 0;
    if (!bits(zeros, resto))
        return false;
    // The one that ended the zeros is put back above the bits just read: 00101 has two zeros, then
    // 01 after the one, so (4 | 1) - 1 = 4.
    v = ((std::uint64_t(1) << zeros) | resto) - 1;
    return true;
}

// Mirrors Escritor::passada() code by code; a change to one needs the same change in the other.
// `total_` grows only at the very end, so the messages speak of pass total_ + 1 and a pass cut in
// the middle is not counted.
Leitor::Resultado Leitor::decodificar(bool& tem_marco, std::uint32_t& marco)
{
    // Where the bits run out: the end of a block cut short, or a fault.
    auto sem_bits = [&] {
        if (bloco_cortado_)
            return cortado();
        return falha(inicio_do_bloco_, "pass " + std::to_string(total_ + 1) +
                                           " runs past the end of its block");
    };
    auto invalido = [&](const std::string& o_que) {
        return falha(inicio_do_bloco_, "pass " + std::to_string(total_ + 1) + ": " + o_que);
    };
    unsigned b = 0;
    if (!bit(b))
        return sem_bits();
    const Passada& anterior = ctx_.anterior;
    if (!b) {
        // The pass is built apart because its codes still refer to the old answers. Its vector
        // keeps its capacity from one pass to the next.
        Passada& p = nova_;
        p.respostas.clear();
        if (!bit(b))
            return sem_bits();
        if (b) {
            p.laco = anterior.laco;
        } else {
            std::uint64_t l = 0;
            if (!bits(2, l))
                return sem_bits();
            if (l > 2)
                return invalido("no such loop (3)");
            p.laco = static_cast<Laco>(l);
        }
        const std::vector<Resposta>& a = anterior.respostas;
        std::vector<Resposta>& c = p.respostas;
        auto ler_valor = [&](Resposta& r) {
            if (!pergunta_de_numero(r.pergunta)) {
                unsigned v = 0;
                if (!bit(v))
                    return false;
                r.valor = static_cast<std::int32_t>(v);
                return true;
            }
            std::uint64_t z = 0;
            if (!golomb(z))
                return false;
            const std::int64_t v = std::int64_t(ctx_.ultimo[r.pergunta]) + zague(z);
            if (v < INT32_MIN || v > INT32_MAX)
                return false;
            r.valor = static_cast<std::int32_t>(v);
            return true;
        };
        std::size_t i = 0;
        while (true) {
            // Counts the zeros before the one: 1 gives k = 1, COPIA, and 001 gives k = 3, PULA.
            int k = 1;
            while (true) {
                if (!bit(b))
                    return sem_bits();
                if (b)
                    break;
                if (++k == total_de_codigos)
                    return invalido("no such code (seven zero bits)");
            }
            if (k == FIM_CORTA)
                break;
            if (k == FIM_COPIA) {
                if (c.size() + (a.size() - i) > max_respostas)
                    return invalido("more than " + std::to_string(max_respostas) + " answers");
                for (; i < a.size(); ++i) {
                    c.push_back(a[i]);
                    anotar(ctx_, a[i]);
                }
                break;
            }
            if (k == REPETE) {
                std::uint64_t n = 0;
                // golomb() fails both when the bits run out and when the number is too long. Being
                // at the end of the block tells the two apart, and a block cut short is then
                // reported as such. The pointer values below use the same test.
                if (!golomb(n))
                    return bit_ >= bloco_.size() * 8 ? sem_bits() : invalido("a repeat too long");
                if (c.size() < 2)
                    return invalido("a repeat with fewer than two answers before it");
                // Tested before anything is appended, so a damaged count cannot make the vector
                // grow past the limit. The number stored is one less than the pairs, hence n + 1.
                if (n >= max_respostas / 2 || c.size() + 2 * (n + 1) > max_respostas)
                    return invalido("more than " + std::to_string(max_respostas) + " answers");
                // Copies, not references: push_back() may move the vector's storage.
                const Resposta r0 = c[c.size() - 2], r1 = c.back();
                for (std::uint64_t m = 0; m <= n; ++m) {
                    c.push_back(r0);
                    c.push_back(r1);
                }
                continue;
            }
            // Copying, changing and skipping all need an old answer at `i`. An insertion does not,
            // and may come after the old ones are used up.
            if (k != INSERE && i >= a.size())
                return invalido("refers to an answer past the previous pass's " +
                                std::to_string(a.size()));
            if (k == PULA) {
                ++i;
                continue;
            }
            if (c.size() >= max_respostas)
                return invalido("more than " + std::to_string(max_respostas) + " answers");
            Resposta r{};
            if (k == COPIA) {
                r = a[i++];
            } else if (k == NOVO_VALOR) {
                r.pergunta = a[i].pergunta;
                if (pergunta_de_numero(r.pergunta)) {
                    if (!ler_valor(r))
                        return bit_ >= bloco_.size() * 8 ? sem_bits() : invalido("a pointer past the range");
                } else {
                    // A changed yes-or-no answer has no bits of its own: it is the opposite of the
                    // old one.
                    r.valor = !a[i].valor;
                }
                ++i;
            } else {
                // Four bits reach 0 to 15, which are just the sixteen questions, so the number can
                // index `ultimo` without a further test.
                std::uint64_t q = 0;
                if (!bits(4, q))
                    return sem_bits();
                r.pergunta = static_cast<std::uint8_t>(q);
                if (!ler_valor(r))
                    return bit_ >= bloco_.size() * 8 ? sem_bits() : invalido("a pointer past the range");
            }
            c.push_back(r);
            anotar(ctx_, r);
        }
        // The pass just built becomes the base for the next, and the old one's storage is reused
        // for building.
        std::swap(ctx_.anterior, nova_);
    }
    tem_marco = (total_ + 1) % passadas_por_marco == 0;
    if (tem_marco) {
        std::uint64_t m = 0;
        if (!bits(32, m))
            return sem_bits();
        marco = static_cast<std::uint32_t>(m);
    }
    ++total_;
    return PASSADA;
}

// `p` points at the context itself, so the next call overwrites the pass it shows. After the end
// marker each further call gives FIM again without touching the file.
Leitor::Resultado Leitor::proxima(const Passada*& p, bool& tem_marco, std::uint32_t& marco)
{
    p = &ctx_.anterior;
    if (acabou_)
        return FIM;
    // The whole passes of a cut block have been handed out by now, so the cut is reported here;
    // reading another block would start at the end of the file.
    if (bloco_cortado_ && restantes_ == 0)
        return cortado();
    while (restantes_ == 0) {
        const Resultado r = bloco();
        if (r != PASSADA)
            return r;
    }
    tem_marco = false;
    const Resultado r = decodificar(tem_marco, marco);
    if (r != PASSADA)
        return r;
    // Fewer than eight bits may be left, all zero: 13 bits of passes fill two bytes and leave
    // three. More than that means the count and the content disagree. A cut block is exempt, as
    // its end may be missing.
    if (--restantes_ == 0 && !bloco_cortado_) {
        // What is left of the last byte is padding: zeros.
        const std::size_t resto = bloco_.size() * 8 - bit_;
        std::uint64_t v = 0;
        if (resto >= 8 || !bits(static_cast<int>(resto), v) || v != 0)
            return falha(inicio_do_bloco_, "the block holds more bits than its passes");
    }
    return PASSADA;
}
