/*
 * Reads a recorded session back, one pass at a time, telling a file cut short from a damaged one.
 * After cabecalho has succeeded, proxima loads a block when the last is used up, decodes a run
 * when the previous one is spent, and answers from comando_. That command carries over from run to
 * run and block to block, because each run is stored as changes to the one before. The bytes of
 * the header or block in hand gather in lidos_, over which its checks are computed.
 */
#include "sessions/leitor.h"

#include "sessions/crc32.h"
#include "sessions/formato.h"

namespace {

std::string numero_do_byte(int b)
{
    char t[8];
    std::snprintf(t, sizeof t, "0x%02x", b);
    return t;
}

// How many of the passes after the first `antes`, `n` of them, are a 60th.
std::uint64_t marcos_entre(std::uint64_t antes, std::uint64_t n)
{
    // With 50 passes before and 80 in the block, this is 130 / 60 - 50 / 60 = 2, for passes 60 and
    // 120.
    return (antes + n) / passadas_por_marco - antes / passadas_por_marco;
}

} // namespace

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

// The one place that takes bytes from the stream, so pos_ is the offset of the next byte and
// lidos_ misses none. The end of the file changes neither.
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
    // Faults are reported at the number's first byte, not where reading stopped.
    const std::uint64_t onde = pos_;
    v = 0;
    for (int i = 0;; ++i) {
        const int c = byte();
        if (c == EOF) {
            r = cortado();
            return false;
        }
        // Nine bytes give 63 bits, so the tenth may add only one. Any larger value, a continuation
        // bit included, is refused, which also ends the loop.
        if (i == 9 && c > 1) {
            r = falha(onde, std::string(o_que) + " is too large");
            return false;
        }
        // The bytes 0xac 0x02 give 44 + (2 << 7) = 300.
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

// Compares the checksum of the bytes in lidos_ with the n-byte one that comes next: 1 when they
// match, 0 when they differ, -1 when the file ends first.
int Leitor::checar(int n)
{
    // Computed before the stored value is read, because reading appends it to lidos_. For the same
    // reason the later 4-byte check also covers the 2-byte one.
    std::uint32_t calculado = crc32(lidos_.data(), lidos_.size());
    if (n == 2)
        calculado &= 0xffff;
    std::uint64_t guardado = 0;
    if (!inteiro(n, guardado))
        return -1;
    return guardado == calculado;
}

// To be called once, before proxima: the texts are appended to their members, not replaced.
// PASSADA here means only that the header is good.
Leitor::Resultado Leitor::cabecalho()
{
    lidos_.clear();
    for (std::size_t i = 0; i < sizeof magica_da_sessao; ++i) {
        const int c = byte();
        if (c == EOF)
            return i == 0 ? falha(0, "empty file") : cortado();
        if (c != static_cast<unsigned char>(magica_da_sessao[i]))
            return falha(0, "not a recorded session of this game (wrong magic)");
    }
    std::uint64_t versao = 0;
    if (!inteiro(2, versao))
        return cortado();
    // The version is judged before any check, so a file of another format is reported as such and
    // not as damaged.
    if (versao > versao_do_formato)
        return falha(8, "format version " + std::to_string(versao) +
                            " is newer than this game reads (" +
                            std::to_string(versao_do_formato) + ")");
    if (versao == 0)
        return falha(8, "format version 0 does not exist");
    if (versao < menor_versao_lida)
        return falha(8, "format version " + std::to_string(versao) +
                            " is older than this game reads (" +
                            std::to_string(menor_versao_lida) +
                            ", which records commands): record the session again");
    versao_do_arquivo_ = static_cast<int>(versao);
    const int lv = byte();
    if (lv == EOF)
        return cortado();
    if (lv == 0 || lv > 32)
        return falha(10, "a game version of " + std::to_string(lv) + " bytes (1 to 32)");
    Resultado r = RUIM;
    std::uint64_t la = 0;
    if (!varint(la, max_ajustes_no_arquivo, "a settings text of", r))
        return r;
    // The lengths are verified before they are used, so a damaged one is not mistaken for a file
    // cut short.
    if (const int c = checar(2); c <= 0)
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
    const int soma = checar(4);
    if (soma < 0)
        return cortado();
    if (!soma)
        return falha(0, "the header's checksum does not match: a damaged byte in bytes 0 to " +
                            std::to_string(pos_ - 1));
    return PASSADA;
}

// Loads the next block and readies its summaries and bits for corrida, or passes to fim at the end
// marker. A block cut short still returns PASSADA; the cut is told once its whole passes have been
// given out.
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
    if (!varint(passadas, max_passadas_no_bloco, "a block of passes:", r))
        return r;
    if (passadas == 0)
        return falha(inicio_do_bloco_ + 1, "a block of no passes");
    if (total_ + passadas > UINT32_MAX)
        return falha(inicio_do_bloco_ + 1, "more passes than a file counts");
    if (const int c = checar(2); c <= 0)
        return c < 0 ? cortado() : falha(inicio_do_bloco_, "the check of the block's length and count does not match");
    const std::uint64_t marcos = marcos_entre(total_, passadas);
    // Each summary takes 4 bytes and the commands need at least one more. A first block of 120
    // passes has two summaries, so it needs 9 bytes or more.
    if (tamanho <= 4 * marcos)
        return falha(inicio_do_bloco_ + 1, "a block of " + std::to_string(tamanho) +
                                               " bytes cannot hold the summaries of its " +
                                               std::to_string(passadas) + " passes and their commands");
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
    if (!bloco_cortado_) {
        const int soma = checar(4);
        // A cut inside the checksum counts as a cut block too: its data is complete but unchecked.
        bloco_cortado_ = soma < 0;
        if (soma == 0)
            return falha(inicio_do_bloco_,
                         "the checksum of the block of bytes " + std::to_string(inicio_do_bloco_) +
                             " to " + std::to_string(pos_ - 1) +
                             " does not match: a damaged byte in it");
    }
    // A block cut short still gives the passes it holds whole; a summary cut
    // off is not checked.
    const std::size_t inicio_dos_bits = std::min<std::size_t>(bloco_.size(), 4 * marcos);
    // Only whole summaries count. If three are due and the block was cut after 10 bytes, two can
    // be used and no bits remain for commands.
    marcos_ = inicio_dos_bits / 4;
    bits_.usar(bloco_.data() + inicio_dos_bits, bloco_.size() - inicio_dos_bits);
    // The count before this block is kept so that proxima can find a summary's place within it.
    primeira_ = total_;
    restantes_ = passadas;
    da_corrida_ = 0;
    return PASSADA;
}

// The marker byte is already in lidos_, so the checksum covers it along with the count and the
// summary.
Leitor::Resultado Leitor::fim()
{
    std::uint64_t total = 0;
    if (!inteiro(4, total))
        return cortado();
    std::uint64_t h = 0;
    if (!inteiro(8, h))
        return cortado();
    const int soma = checar(4);
    if (soma < 0)
        return cortado();
    if (!soma)
        return falha(inicio_do_bloco_, "the end marker's checksum does not match");
    if (total != total_)
        return falha(inicio_do_bloco_, "the end marker counts " + std::to_string(total) +
                                           " passes, the file holds " + std::to_string(total_));
    // The marker must be the last thing in the file.
    if (byte() != EOF)
        return falha(pos_ - 1, "bytes after the end marker");
    final_ = h;
    acabou_ = true;
    return FIM;
}

Leitor::Resultado Leitor::corrida()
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
    std::uint64_t n = 0;
    bool longo = false;
    if (!bits_.golomb(n, longo))
        return longo ? invalido("a run too long") : sem_bits();
    // The stored number is the length less one, so with 5 passes left a 5 means 6 and is refused.
    // No run crosses a block.
    if (n >= restantes_)
        return invalido("a run of " + std::to_string(n + 1) + " passes, past the " +
                        std::to_string(restantes_) + " left in its block");
    // Changes are made on a copy, so a run that is cut or faulty leaves comando_ as it was.
    Comando c = comando_;
    int ultima = -1;
    while (true) {
        unsigned b = 0;
        if (!bits_.bit(b))
            return sem_bits();
        if (!b)
            break;
        std::uint64_t i = 0;
        if (!bits_.bits(4, i))
            return sem_bits();
        // Format 3 has no pause field, so its number is refused in such a file.
        if (i >= static_cast<std::uint64_t>(versao_do_arquivo_ >= 4 ? total_de_chaves
                                                                     : chaves_da_versao_3))
            return invalido("no such field (" + std::to_string(i) + ")");
        // Numbers must rise strictly; a field named twice would flip back to its old value.
        if (static_cast<int>(i) <= ultima)
            return invalido("the changed fields out of order");
        ultima = static_cast<int>(i);
        definir_chave(c, ultima, !chave(c, ultima));
    }
    unsigned moveu = 0;
    if (!bits_.bit(moveu))
        return sem_bits();
    if (moveu) {
        for (short* p : {&c.ponteiro_x, &c.ponteiro_y}) {
            std::uint64_t z = 0;
            if (!bits_.golomb(z, longo))
                return longo ? invalido("a pointer past the range") : sem_bits();
            // The sum is made in 64 bits and checked before narrowing. From a pointer at 100, a
            // code of 5 unzigzags to -3 and gives 97.
            const std::int64_t v = *p + zague(z);
            if (v < -32768 || v > 32767)
                return invalido("a pointer past the range");
            *p = static_cast<short>(v);
        }
    }
    comando_ = c;
    da_corrida_ = n + 1;
    return PASSADA;
}

// Gives one pass for each PASSADA; marco is set only when tem_marco is true. Once the end marker
// has been read, further calls keep returning FIM.
Leitor::Resultado Leitor::proxima(Comando& c, bool& tem_marco, std::uint32_t& marco)
{
    // Set first, so that the end or a fault hands back the last decoded command.
    c = comando_;
    if (acabou_)
        return FIM;
    if (bloco_cortado_ && restantes_ == 0)
        return cortado();
    while (restantes_ == 0) {
        const Resultado r = bloco();
        if (r != PASSADA)
            return r;
    }
    if (da_corrida_ == 0) {
        const Resultado r = corrida();
        if (r != PASSADA)
            return r;
    }
    --da_corrida_;
    --restantes_;
    ++total_;
    c = comando_;
    tem_marco = false;
    if (total_ % passadas_por_marco == 0) {
        // In a block that starts after 50 passes, pass 120 gives 2 - 0 - 1 = 1, its second
        // summary.
        const std::uint64_t k = total_ / passadas_por_marco - primeira_ / passadas_por_marco - 1;
        // Fails only for a summary lost to a cut; the pass is then given without one.
        if (k < marcos_) {
            const std::uint8_t* m = bloco_.data() + 4 * k;
            marco = static_cast<std::uint32_t>(m[0] | m[1] << 8 | m[2] << 16) |
                    static_cast<std::uint32_t>(m[3]) << 24;
            tem_marco = true;
        }
    }
    // Checked with the block's last pass, whose result then becomes the fault. A whole block may
    // have at most 7 bits left over, all zero; a cut one is exempt, as its bits end anywhere.
    if (restantes_ == 0 && !bloco_cortado_) {
        // What is left of the last byte is padding: zeros.
        std::uint64_t v = 0;
        const std::size_t resto = bits_.restantes();
        if (da_corrida_ != 0 || resto >= 8 || !bits_.bits(static_cast<int>(resto), v) || v != 0)
            return falha(inicio_do_bloco_, "the block holds more bits than its passes");
    }
    return PASSADA;
}
