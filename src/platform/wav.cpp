/*
 * Turns a WAV file into a library sample in three steps: ler brings the bytes into memory,
 * verificar_wav walks the chunks and fills an Onda, and criar_amostra copies the samples out.
 * Onda's amostras points into the byte vector, so that vector has to outlive criar_amostra;
 * carregar_wav keeps both in one scope. criar_amostra checks nothing about the format itself and
 * relies on an Onda that verificar_wav accepted. A failure at any step leaves its reason in erro,
 * which carregar_wav prints.
 */
#include "platform/wav.h"

#include "platform/dados.h"


#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }

std::uint32_t le32(const unsigned char* p) { return le16(p) | le16(p + 2) << 16; }

bool e(const unsigned char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Effects are short: a longer file is no effect of ours.
constexpr std::uint32_t max_segundos = 10;

} // namespace

const char* verificar_wav(const unsigned char* dados, std::size_t tamanho, Onda& onda)
{
    onda = Onda{};
    if (tamanho == 0)
        return "the file is empty";
    if (tamanho < 12 || !e(dados, "RIFF") || !e(dados + 8, "WAVE"))
        return "not a WAV file (no RIFF WAVE header)";
    if (tamanho > max_bytes_wav)
        return "file is larger than any sound the game accepts";

    bool formato = false;
    const unsigned char* p = dados + 12;
    const unsigned char* const fim = dados + tamanho;
    while (true) {
        if (fim - p < 8)
            return formato ? "no data chunk" : "no fmt chunk before the data";
        const std::uint32_t n = le32(p + 4);
        const unsigned char* corpo = p + 8;
        // Compares lengths instead of forming corpo + n, which could point far outside the buffer.
        // At least 8 bytes remained, so fim - corpo is not negative, and max_bytes_wav keeps it
        // within 32 bits.
        if (n > std::uint32_t(fim - corpo))
            return "a chunk goes past the end of the file";
        if (e(p, "fmt ")) {
            if (n < 16)
                return "fmt chunk shorter than 16 bytes";
            const std::uint32_t tipo = le16(corpo), canais = le16(corpo + 2);
            const std::uint32_t freq = le32(corpo + 4), por_segundo = le32(corpo + 8);
            const std::uint32_t bloco = le16(corpo + 12), bits = le16(corpo + 14);
            if (tipo != 1)
                return "not PCM (only uncompressed sound is played)";
            if (canais != 1 && canais != 2)
                return "channels are neither 1 nor 2";
            if (bits != 8 && bits != 16)
                return "bits per sample are neither 8 nor 16";
            if (freq < 8000 || freq > 48000)
                return "sample rate is not between 8000 and 48000 Hz";
            // Both fields follow from the others: 16-bit stereo at 44100 Hz needs a block of 4
            // bytes and 176400 bytes per second.
            if (bloco != canais * bits / 8 || por_segundo != freq * bloco)
                return "block size or byte rate do not match the format";
            onda.bits = int(bits);
            onda.canais = int(canais);
            onda.frequencia = int(freq);
            formato = true;
        } else if (e(p, "data")) {
            if (!formato)
                return "no fmt chunk before the data";
            // formato is set by now, so bloco is 1, 2 or 4 and the divisions below cannot be by
            // zero.
            const std::uint32_t bloco = std::uint32_t(onda.canais * onda.bits / 8);
            if (n == 0)
                return "the data chunk holds no sample";
            if (n % bloco != 0)
                return "the data chunk ends inside a sample";
            // Counted in whole frames: at 44100 Hz, 441000 frames pass and 441001 do not.
            if (n / bloco > max_segundos * std::uint32_t(onda.frequencia))
                return "sound is longer than 10 seconds";
            onda.amostras = corpo;
            onda.quadros = n / bloco;
            return nullptr;
        }
        // Chunks are padded to an even length; the pad may be missing at the end.
        p = corpo + n;
        // A 5-byte chunk takes 6 bytes in the file; without this step the next id would be read
        // one byte early.
        if (n % 2 && p < fim)
            ++p;
    }
}

SAMPLE* criar_amostra(const Onda& onda)
{
    SAMPLE* s = create_sample(onda.bits, onda.canais == 2, onda.frequencia, int(onda.quadros));
    if (!s)
        return nullptr;
    const std::size_t valores = onda.quadros * std::size_t(onda.canais);
    if (onda.bits == 8) {
        // Eight-bit WAV samples are unsigned already.
        std::memcpy(s->data, onda.amostras, valores);
    } else {
        auto* d = static_cast<std::uint16_t*>(s->data);
        // Flipping the top bit moves signed samples to unsigned ones: -32768 becomes 0, silence
        // becomes 32768 and 32767 becomes 65535. Reading through le16 makes the result independent
        // of the source's alignment.
        for (std::size_t i = 0; i < valores; ++i)
            d[i] = static_cast<std::uint16_t>(le16(onda.amostras + 2 * i) ^ 0x8000);
    }
    return s;
}

namespace {

// The whole file, if it can be read and is no larger than an effect may be.
bool ler(const char* caminho, std::vector<unsigned char>& dados, std::string& erro)
{
    int erro_n = 0;
    std::FILE* f = abrir_arquivo_comum(caminho, erro, erro_n);
    if (!f)
        return false;
    unsigned char bloco[1 << 14];
    std::size_t lidos;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, f)) > 0) {
        dados.insert(dados.end(), bloco, bloco + lidos);
        // Tested after each block, so an oversized file is dropped at most 16 KiB past the limit
        // instead of being read to its end.
        if (dados.size() > max_bytes_wav) {
            std::fclose(f);
            erro = "file is larger than any sound the game accepts";
            return false;
        }
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it has to
    // be asked before fclose.
    const bool falhou = std::ferror(f);
    std::fclose(f);
    if (falhou)
        erro = "cannot be read";
    return !falhou;
}

} // namespace

SAMPLE* carregar_wav(const char* relativo)
{
    const std::string completo = no_diretorio_de_dados(relativo);
    const char* caminho = completo.c_str();
    std::vector<unsigned char> dados;
    std::string erro;
    Onda onda;
    if (ler(caminho, dados, erro)) {
        if (const char* motivo = verificar_wav(dados.data(), dados.size(), onda))
            erro = motivo;
        else if (SAMPLE* s = criar_amostra(onda))
            return s;
        else
            erro = "no memory for the sound";
    }
    std::fprintf(stderr, "barcos: %s: %s; that effect stays silent\n", caminho, erro.c_str());
    return nullptr;
}

