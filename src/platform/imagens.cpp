#include "platform/imagens.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/aviso.h"
#include "platform/dados.h"

namespace {

// Far more than any picture of the game needs, and far less than the
// 2^31 pixels at which the library's own size arithmetic overflows.
constexpr std::int64_t max_pixels = std::int64_t(1) << 24;

// The largest file such a picture can make: four bytes a pixel at most
// (32 bits, or a one-pixel-wide row padded to four bytes), plus room for
// the headers, a colour table and some slack.
constexpr std::size_t max_bytes = std::size_t(max_pixels) * 4 + (std::size_t(1) << 16);

enum Motivo {
    VAZIO,
    SEM_ASSINATURA,
    CURTO_CABECALHO,
    TAMANHO_CABECALHO,
    CURTO_INFO,
    CURTO_MASCARAS,
    DIMENSAO,
    DE_CIMA_PARA_BAIXO,
    GRANDE_DEMAIS,
    BITS,
    COMPRESSAO,
    MASCARAS,
    DADOS_ALEM_DO_FIM,
    DADOS_NO_CABECALHO,
    PIXELS_CURTOS,
    RLE_CORRIDA,
    RLE_LITERAL,
    RLE_DESLOCAMENTO,
    RLE_SEM_FIM,
};

constexpr const char* motivos[] = {
    "the file is empty",
    "not a BMP file (no BM signature)",
    "file too short for its file header",
    "info header size is neither 12 (OS/2) nor 40 (Windows) bytes",
    "file too short for its info header",
    "file too short for the three bitfield masks",
    "width or height is zero or below",
    "top-down picture (negative height) is not supported",
    "picture has more than 16777216 pixels",
    "bits per pixel is not 1, 4, 8, 16, 24 or 32",
    "compression is not none, RLE8 with 8 bits, RLE4 with 4 bits or bitfields",
    "bitfield masks are not 5-5-5 or 5-6-5 with 16 bits, or 8-8-8 with 32 bits",
    "pixel data offset past the end of the file",
    "pixel data offset inside the headers",
    "pixel data shorter than the header promises",
    "RLE run goes past the end of a row",
    "RLE literal run goes past the end of a row",
    "RLE delta moves outside the picture",
    "RLE data ends before its end marker",
};

std::uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }

std::uint32_t le32(const unsigned char* p) { return le16(p) | le16(p + 2) << 16; }

[[noreturn]] void recusar(const std::string& texto)
{
    avisar(texto);
    throw ImagemInvalida{};
}

[[noreturn]] void recusar(const char* caminho, const std::string& motivo)
{
    recusar(std::string(caminho) + ": " + motivo);
}

// Where the relative paths of the pictures are looked for.
std::string diretorio_atual()
{
    std::error_code e;
    const std::filesystem::path p = std::filesystem::current_path(e);
    return e ? std::string("(unknown: ") + e.message() + ")" : p.string();
}

// The whole file, read once; refuses files that cannot be opened or read
// and files too big to be a picture the game accepts.
std::vector<unsigned char> ler_arquivo(const char* caminho)
{
    std::string texto;
    int erro = 0;
    std::FILE* f = abrir_arquivo_comum(caminho, texto, erro);
    if (!f) {
        if (erro == ENOENT && dados_instalados())
            texto += "; the installed game is incomplete: install it again";
        else if (erro == ENOENT)
            texto += " in the working directory " + diretorio_atual() +
                     "; start the game from its build directory, or with the installed "
                     "command barcos";
        recusar(caminho, texto);
    }
    std::vector<unsigned char> dados;
    // One allocation for the usual case; the loop below still copes with a
    // file that grows while it is read.
    struct stat info;
    if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        dados.reserve(std::min<std::size_t>(info.st_size, max_bytes + 1));
    unsigned char bloco[1 << 16];
    std::size_t lidos;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, f)) > 0) {
        dados.insert(dados.end(), bloco, bloco + lidos);
        if (dados.size() > max_bytes) {
            std::fclose(f);
            recusar(caminho, "file is larger than any picture the game accepts");
        }
    }
    const bool falhou = std::ferror(f);
    const int erro_de_leitura = errno;
    std::fclose(f);
    if (falhou)
        recusar(caminho, std::string("cannot be read (") + std::strerror(erro_de_leitura) + ")");
    return dados;
}

} // namespace

const char* verificar_bmp(const unsigned char* dados, std::size_t tamanho)
{
    if (tamanho == 0)
        return motivos[VAZIO];
    if (tamanho < 2 || dados[0] != 'B' || dados[1] != 'M')
        return motivos[SEM_ASSINATURA];
    if (tamanho < 18)
        return motivos[CURTO_CABECALHO];
    const std::uint32_t inicio = le32(dados + 10);
    const std::uint32_t info = le32(dados + 14);
    if (info != 12 && info != 40)
        return motivos[TAMANHO_CABECALHO];
    if (tamanho < 14 + info)
        return motivos[CURTO_INFO];

    // The OS/2 header has unsigned 16-bit sizes and no compression field.
    const unsigned char* h = dados + 14;
    const bool os2 = info == 12;
    const std::int64_t largura = os2 ? std::int64_t(le16(h + 4)) : std::int32_t(le32(h + 4));
    const std::int64_t altura = os2 ? std::int64_t(le16(h + 6)) : std::int32_t(le32(h + 8));
    const std::uint32_t bits = os2 ? le16(h + 10) : le16(h + 14);
    const std::uint32_t compressao = os2 ? 0 : le32(h + 16);

    if (largura <= 0 || altura == 0)
        return motivos[DIMENSAO];
    if (altura < 0)
        return motivos[DE_CIMA_PARA_BAIXO];
    if (largura * altura > max_pixels)
        return motivos[GRANDE_DEMAIS];
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return motivos[BITS];
    if (!(compressao == 0 || (compressao == 1 && bits == 8) || (compressao == 2 && bits == 4) ||
          (compressao == 3 && (bits == 16 || bits == 32))))
        return motivos[COMPRESSAO];

    std::size_t cabecalhos = 14 + info;
    if (compressao == 3) {
        cabecalhos += 12;
        if (tamanho < cabecalhos)
            return motivos[CURTO_MASCARAS];
        const std::uint32_t r = le32(h + 40), g = le32(h + 44), b = le32(h + 48);
        const bool m555 = r == 0x7c00 && g == 0x03e0 && b == 0x001f;
        const bool m565 = r == 0xf800 && g == 0x07e0 && b == 0x001f;
        const bool m888 = r == 0xff0000 && g == 0x00ff00 && b == 0x0000ff;
        if (!(bits == 16 ? m555 || m565 : m888))
            return motivos[MASCARAS];
    }
    if (inicio > tamanho)
        return motivos[DADOS_ALEM_DO_FIM];
    if (inicio < cabecalhos)
        return motivos[DADOS_NO_CABECALHO];

    const unsigned char* p = dados + inicio;
    const unsigned char* const fim = dados + tamanho;

    if (compressao != 1 && compressao != 2) {
        // Rows are padded to four bytes, the last one included.
        const std::int64_t linha = (largura * bits + 31) / 32 * 4;
        return linha * altura > fim - p ? motivos[PIXELS_CURTOS] : nullptr;
    }

    // The library's RLE decoder, step by step: rows from the bottom up,
    // a count byte and a value byte per step, no bounds of its own.
    const bool rle8 = compressao == 1;
    std::int64_t y = altura - 1;
    while (true) {
        std::int64_t x = 0;
        while (true) {
            if (fim - p < 2)
                return motivos[RLE_SEM_FIM];
            const unsigned contagem = p[0], valor = p[1];
            p += 2;
            if (contagem > 0) {
                if (x + contagem > largura)
                    return motivos[RLE_CORRIDA];
                x += contagem;
            } else if (valor == 0) {
                break;
            } else if (valor == 1) {
                return nullptr;
            } else if (valor == 2) {
                if (fim - p < 2)
                    return motivos[RLE_SEM_FIM];
                x += p[0];
                y -= p[1];
                p += 2;
                if (x > largura || y < 0)
                    return motivos[RLE_DESLOCAMENTO];
            } else {
                // Literal pixels, padded to a 16-bit word.
                const std::ptrdiff_t bytes = rle8 ? valor + (valor & 1) : (valor + 3) / 4 * 2;
                if (x + valor > largura)
                    return motivos[RLE_LITERAL];
                if (fim - p < bytes)
                    return motivos[RLE_SEM_FIM];
                p += bytes;
                x += valor;
            }
        }
        // The decoder stops by itself after the top row's end of line.
        if (--y < 0)
            return nullptr;
    }
}

namespace {

bool em_branco = false;

} // namespace

void imagens_em_branco(bool sim) { em_branco = sim; }

// A cleared bitmap of the size asked for, or the report.
BITMAP* bitmap_limpo(int l, int h)
{
    BITMAP* b = create_bitmap(l, h);
    if (!b)
        recusar("cannot create the " + std::to_string(l) + " x " + std::to_string(h) +
                " back buffer");
    // Fresh bitmap memory is not cleared, and the first picture's
    // transparent pixels would show it.
    clear_bitmap(b);
    return b;
}

BITMAP* carregar_imagem(const char* relativo, int minl, int minh)
{
    if (em_branco)
        return bitmap_limpo(minl < 1 ? 1 : minl, minh < 1 ? 1 : minh);
    const std::string completo = no_diretorio_de_dados(relativo);
    const char* caminho = completo.c_str();
    const std::vector<unsigned char> dados = ler_arquivo(caminho);
    if (const char* motivo = verificar_bmp(dados.data(), dados.size()))
        recusar(caminho, motivo);

    // On a true-colour screen a paletted file is converted through the
    // palette the reader fills, which leaves the entries the file does not
    // use untouched: hand it a zeroed one. On an 8-bit screen a palette
    // asked for would be a new optimised one that nobody sets, so there ask
    // for none and the pixels are matched to the palette in force.
    PALETTE paleta = {};
    BITMAP* img = load_bitmap(caminho, get_color_depth() == 8 ? nullptr : paleta);
    if (!img)
        recusar(caminho, "the picture could not be loaded");
    if (img->w < 1 || img->h < 1 || img->w < minl || img->h < minh) {
        const std::string texto = "the picture is " + std::to_string(img->w) + " x " +
                                  std::to_string(img->h) + " pixels, it must be at least " +
                                  std::to_string(minl < 1 ? 1 : minl) + " x " +
                                  std::to_string(minh < 1 ? 1 : minh);
        destroy_bitmap(img);
        recusar(caminho, texto);
    }
    return img;
}

BITMAP* criar_buffer(int l, int h) { return em_branco ? bitmap_limpo(1, 1) : bitmap_limpo(l, h); }
