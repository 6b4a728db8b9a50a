/*
 * Encodes a session into its file as it is played. The constructor writes the header, passada
 * gathers equal commands into runs and periodic state summaries, descarregar frames what has
 * gathered as a checked block, and terminar adds the end marker. Bytes reach the stream only
 * through gravar, which stops at the first error and keeps it.
 */
#include "sessions/escritor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sessions/crc32.h"
#include "sessions/formato.h"
#include "sessions/inteiros.h"

namespace {

// A block is closed once it is this large, whatever the clock says.
constexpr std::size_t bloco_cheio = 256u * 1024 * 8;

} // namespace

Escritor::Escritor(std::FILE* arquivo, std::string nome, const std::string& versao,
                   const std::string& ajustes)
    : arquivo_(arquivo), nome_(std::move(nome))
{
    std::vector<std::uint8_t> b(std::begin(magica_da_sessao), std::end(magica_da_sessao));
    escrever_inteiro(b, versao_do_formato, 2);
    // Both texts are cut to the limits the reader enforces, as a longer one would make the header
    // unreadable.
    const std::size_t lv = std::min<std::size_t>(versao.size(), 32);
    const std::size_t la = std::min(ajustes.size(), max_ajustes_no_arquivo);
    b.push_back(static_cast<std::uint8_t>(lv));
    escrever_varint(b, la);
    // The lengths have a check of their own, so that a damaged one is told as such.
    escrever_inteiro(b, crc32(b.data(), b.size()) & 0xffff, 2);
    b.insert(b.end(), versao.begin(), versao.begin() + static_cast<long>(lv));
    b.insert(b.end(), ajustes.begin(), ajustes.begin() + static_cast<long>(la));
    escrever_inteiro(b, crc32(b.data(), b.size()), 4);
    gravar(b);
}

Escritor::~Escritor()
{
    if (arquivo_)
        std::fclose(arquivo_);
}

void Escritor::gravar(const std::vector<std::uint8_t>& bytes)
{
    if (falhou() || !arquivo_)
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), arquivo_) != bytes.size() ||
        std::fflush(arquivo_) != 0)
        erro_ = nome_ + ": cannot be written (" + std::strerror(errno) + "); the recording stops";
    escritos_ += bytes.size();
}

// Needs a run of at least one pass, as the length is stored less one. For 60 passes that change
// one key with the pointer still, 59 takes 11 bits, the key 5 and the two closing zeros 2: 18 in
// all. A run split by a block's end continues in the next block as a run with no changes.
void Escritor::fechar_corrida()
{
    // The run's length, then each yes-or-no field that changed (a one and
    // its number), a zero, then the pointer: a zero, or a one and its moves.
    bits_.golomb(corrida_ - 1);
    for (int i = 0; i < total_de_chaves; ++i)
        if (chave(anterior_, i) != chave(corrente_, i)) {
            bits_.bit(true);
            bits_.bits(static_cast<unsigned>(i), 4);
        }
    bits_.bit(false);
    const bool moveu = corrente_.ponteiro_x != anterior_.ponteiro_x ||
                       corrente_.ponteiro_y != anterior_.ponteiro_y;
    bits_.bit(moveu);
    if (moveu) {
        bits_.golomb(zigue(corrente_.ponteiro_x - anterior_.ponteiro_x));
        bits_.golomb(zigue(corrente_.ponteiro_y - anterior_.ponteiro_y));
    }
    anterior_ = corrente_;
    corrida_ = 0;
}

void Escritor::passada(const Comando& c, std::uint64_t resumo)
{
    if (falhou())
        return;
    if (total_ == UINT32_MAX) {
        erro_ = nome_ + ": more passes than a file counts; the recording stops";
        return;
    }
    // The finished run is coded from corrente_, so it must be closed before the new command
    // replaces it.
    if (corrida_ && !(c == corrente_))
        fechar_corrida();
    corrente_ = c;
    ++corrida_;
    ++total_;
    ++no_bloco_;
    // The count runs over the whole session, not the block; the reader works out from it how many
    // summaries a block holds.
    if (total_ % passadas_por_marco == 0)
        escrever_inteiro(marcos_, (resumo ^ mistura_) & 0xffffffffu, 4);
    // The second limit is in bits and comes to 256 KiB, well under max_bloco even with the
    // summaries added.
    if (no_bloco_ >= max_passadas_no_bloco || bits_.quantos() >= bloco_cheio)
        descarregar();
}

void Escritor::descarregar()
{
    if (no_bloco_ == 0)
        return;
    if (corrida_)
        fechar_corrida();
    std::vector<std::uint8_t> b{marca_bloco};
    escrever_varint(b, marcos_.size() + bits_.bytes().size());
    escrever_varint(b, no_bloco_);
    // Its own check, so that a damaged length is told as such.
    escrever_inteiro(b, crc32(b.data(), b.size()) & 0xffff, 2);
    b.insert(b.end(), marcos_.begin(), marcos_.end());
    b.insert(b.end(), bits_.bytes().begin(), bits_.bytes().end());
    escrever_inteiro(b, crc32(b.data(), b.size()), 4);
    gravar(b);
    // These totals are taken before the buffers they measure are cleared.
    comandos_ += bits_.bytes().size();
    resumos_ += marcos_.size();
    bits_.limpar();
    marcos_.clear();
    no_bloco_ = 0;
}

// The pending block has to go first, since the marker's count must equal the passes already in the
// file. The final summary keeps all 64 bits, unlike the periodic ones.
void Escritor::terminar(std::uint64_t resumo)
{
    descarregar();
    std::vector<std::uint8_t> b{marca_fim};
    escrever_inteiro(b, total_, 4);
    escrever_inteiro(b, resumo ^ mistura_, 8);
    escrever_inteiro(b, crc32(b.data(), b.size()), 4);
    gravar(b);
    if (arquivo_ && std::fclose(arquivo_) != 0 && !falhou())
        erro_ = nome_ + ": cannot be written (" + std::strerror(errno) + ")";
    arquivo_ = nullptr;
}
