/*
 * Turns a Pacote into bytes and back, with the same fields in the same order on both sides.
 * Reading goes from the header to the body of the packet's type, then checks that no byte is left
 * over; the first check that fails gives the reason returned. Writing appends field by field and
 * gives up with 0 at a value it won't send. Escrita and LeitorDeBytes move the position but check
 * no bounds themselves, so the functions around them must do it first.
 */
#include "net/pacote.h"

#include <cstring>

#include "net/codigo.h"

namespace {

constexpr std::size_t cabecalho = 4;

// Has no limit of its own: escrever_pacote's checks keep the longest form, an ACEITE with 48 bytes
// of rules, at 4 + 2 + 1 + 48 = 55 bytes, within maior_pacote.
class Escrita {
public:
    explicit Escrita(std::uint8_t* s) : s_(s) {}
    void u8(std::uint8_t v) { s_[n_++] = v; }
    // Low byte first by shifting, whatever the machine's own byte order: 0x0102 goes out as 02 01.
    void u16(std::uint16_t v) { for (int i = 0; i < 2; ++i) u8(std::uint8_t(v >> (8 * i))); }
    void u32(std::uint32_t v) { for (int i = 0; i < 4; ++i) u8(std::uint8_t(v >> (8 * i))); }
    void u64(std::uint64_t v) { for (int i = 0; i < 8; ++i) u8(std::uint8_t(v >> (8 * i))); }
    void texto(const std::string& t)
    {
        // One byte holds the length only because callers have already held the text to max_versao
        // or max_regras.
        u8(std::uint8_t(t.size()));
        std::memcpy(s_ + n_, t.data(), t.size());
        n_ += t.size();
    }
    std::size_t tamanho() const { return n_; }

private:
    std::uint8_t* s_;
    std::size_t n_ = 0;
};

class LeitorDeBytes {
public:
    LeitorDeBytes(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    // Needs pos_ never to pass n_: beyond it the unsigned difference would wrap and any read would
    // seem to fit. So each read comes after a cabe() that covers it.
    bool cabe(std::size_t k) const { return n_ - pos_ >= k; }
    std::uint8_t u8() { return d_[pos_++]; }
    std::uint16_t u16() { return std::uint16_t(numero(2)); }
    std::uint32_t u32() { return std::uint32_t(numero(4)); }
    std::uint64_t u64() { return numero(8); }
    void texto(std::string& t, std::size_t k) { t.assign(reinterpret_cast<const char*>(d_ + pos_), k); pos_ += k; }
    std::size_t resto() const { return n_ - pos_; }

private:
    std::uint64_t numero(int k)
    {
        std::uint64_t v = 0;
        // Bytes 02 01 give 2 + (1 << 8) = 258. The widening comes before the shift, which reaches
        // 56 bits for u64.
        for (int i = 0; i < k; ++i)
            v |= std::uint64_t(d_[pos_++]) << (8 * i);
        return v;
    }
    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

bool texto_limpo(const std::string& t)
{
    for (unsigned char c : t)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

// A text field: its length byte, then that many printable bytes.
LeituraDoPacote ler_texto(LeitorDeBytes& l, std::string& t, std::size_t max)
{
    if (!l.cabe(1))
        return LeituraDoPacote::CURTO;
    const std::size_t k = l.u8();
    // Tested before the bytes are counted, so a length of 200 is CAMPO even when the packet ends
    // there.
    if (k > max)
        return LeituraDoPacote::CAMPO;
    if (!l.cabe(k))
        return LeituraDoPacote::CURTO;
    // `t` is filled before its characters are checked, so after CAMPO it may hold the refused
    // text.
    l.texto(t, k);
    return texto_limpo(t) ? LeituraDoPacote::OK : LeituraDoPacote::CAMPO;
}

LeituraDoPacote ler_corpo(LeitorDeBytes& l, Pacote& p)
{
    LeituraDoPacote r = LeituraDoPacote::OK;
    switch (p.tipo) {
    case TipoDePacote::PEDIDO:
        if (!l.cabe(8))
            return LeituraDoPacote::CURTO;
        p.codigo = l.u64();
        if (p.codigo >= codigos)
            return LeituraDoPacote::CAMPO;
        return ler_texto(l, p.versao, max_versao);
    case TipoDePacote::ACEITE:
        if (!l.cabe(2))
            return LeituraDoPacote::CURTO;
        p.fps = l.u16();
        if (p.fps < 1 || p.fps > 1000)
            return LeituraDoPacote::CAMPO;
        return ler_texto(l, p.regras, max_regras);
    case TipoDePacote::RECUSA: {
        if (!l.cabe(1))
            return LeituraDoPacote::CURTO;
        const std::uint8_t m = l.u8();
        if (m < 1 || m > 5)
            return LeituraDoPacote::CAMPO;
        p.motivo = Motivo(m);
        return r;
    }
    case TipoDePacote::COMANDOS:
        if (!l.cabe(9))
            return LeituraDoPacote::CURTO;
        p.primeira = l.u32();
        p.recebidas = l.u32();
        p.quantas = l.u8();
        // The sum is made in 64 bits: 4294967280 + 32 would wrap to 16 in 32 bits and pass. The
        // limit on quantas also keeps the loop below inside p.bits.
        if (p.quantas < 1 || p.quantas > max_passadas_por_pacote ||
            std::uint64_t(p.primeira) + p.quantas > 0xffffffffull)
            return LeituraDoPacote::CAMPO;
        if (!l.cabe(p.quantas))
            return LeituraDoPacote::CURTO;
        for (int i = 0; i < p.quantas; ++i) {
            p.bits[i] = l.u8();
            if (p.bits[i] & ~bits_que_existem)
                return LeituraDoPacote::BITS;
        }
        return r;
    case TipoDePacote::RESUMO:
        if (!l.cabe(12))
            return LeituraDoPacote::CURTO;
        p.passada = l.u32();
        p.resumo = l.u64();
        return r;
    }
    return LeituraDoPacote::TIPO;
}

} // namespace

const char* texto_do_motivo(Motivo m)
{
    switch (m) {
    case Motivo::CODIGO: return "wrong session code";
    case Motivo::PROTOCOLO: return "another protocol version";
    case Motivo::VERSAO: return "another version of the game";
    case Motivo::CHEIO: return "the host is already playing with someone";
    case Motivo::ESPERE: return "too many codes were tried: try again in a moment";
    }
    // Reached by a value outside the enumeration, which the switch lets through.
    return "refused";
}

LeituraDoPacote ler_pacote(const std::uint8_t* dados, std::size_t n, Pacote& p)
{
    // Callers reuse one Pacote for many reads; this keeps fields of the last packet out of the
    // next.
    p = Pacote{};
    if (n > maior_pacote)
        return LeituraDoPacote::LONGO;
    if (n < cabecalho)
        return LeituraDoPacote::CURTO;
    if (dados[0] != 'B' || dados[1] != 'N')
        return LeituraDoPacote::MARCA;
    const std::uint8_t tipo = dados[3];
    if (tipo < 1 || tipo > 5)
        return LeituraDoPacote::TIPO;
    // Set before the version is compared, so that it survives a PROTOCOLO return.
    p.tipo = TipoDePacote(tipo);
    if (dados[2] != versao_do_protocolo)
        return LeituraDoPacote::PROTOCOLO;
    LeitorDeBytes l(dados + cabecalho, n - cabecalho);
    const LeituraDoPacote r = ler_corpo(l, p);
    // A RESUMO is exactly 4 + 12 = 16 bytes; a 17th makes it LONGO. An error from the body keeps
    // its own reason.
    if (r == LeituraDoPacote::OK && l.resto())
        return LeituraDoPacote::LONGO;
    return r;
}

std::size_t escrever_pacote(const Pacote& p, std::uint8_t* saida)
{
    // The header is written before the fields are checked, so after a return of 0 `saida` already
    // holds some bytes; only the length tells whether to send.
    Escrita e(saida);
    e.u8('B');
    e.u8('N');
    e.u8(versao_do_protocolo);
    e.u8(std::uint8_t(p.tipo));
    switch (p.tipo) {
    case TipoDePacote::PEDIDO:
        // The limits ler_corpo applies, so that a bad field stops here and not at the peer.
        if (p.codigo >= codigos || p.versao.size() > max_versao || !texto_limpo(p.versao))
            return 0;
        e.u64(p.codigo);
        e.texto(p.versao);
        break;
    case TipoDePacote::ACEITE:
        if (p.fps < 1 || p.fps > 1000 || p.regras.size() > max_regras || !texto_limpo(p.regras))
            return 0;
        e.u16(p.fps);
        e.texto(p.regras);
        break;
    case TipoDePacote::RECUSA:
        e.u8(std::uint8_t(p.motivo));
        break;
    case TipoDePacote::COMANDOS:
        if (p.quantas < 1 || p.quantas > max_passadas_por_pacote)
            return 0;
        e.u32(p.primeira);
        e.u32(p.recebidas);
        e.u8(p.quantas);
        for (int i = 0; i < p.quantas; ++i) {
            if (p.bits[i] & ~bits_que_existem)
                return 0;
            e.u8(p.bits[i]);
        }
        break;
    case TipoDePacote::RESUMO:
        e.u32(p.passada);
        e.u64(p.resumo);
        break;
    default:
        return 0;
    }
    return e.tamanho();
}
