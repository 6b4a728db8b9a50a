#ifndef LEITOR_H
#define LEITOR_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "input/comando.h"
#include "sessions/bits.h"

// Reads a session back, one command a pass. Every fault is one line naming
// the file, the byte and what is wrong.
class Leitor {
public:
    enum Resultado {
        PASSADA, // one pass more
        FIM,     // the end marker, checked: total() and resumo_final()
        CORTADO, // the file stops before its end marker, after total() passes
        RUIM,    // a fault: erro()
    };

    // Reads from `arquivo`, which stays the caller's.
    Leitor(std::FILE* arquivo, std::string nome);

    // The header; RUIM, CORTADO (a file cut inside it) or PASSADA for a good one.
    Resultado cabecalho();
    const std::string& versao_do_jogo() const { return versao_; }
    int versao_do_arquivo() const { return versao_do_arquivo_; }
    const std::string& ajustes() const { return ajustes_; }

    // The next pass's command; when the pass is a 60th, `tem_marco` is set
    // and `marco` holds its summary's low half.
    Resultado proxima(Comando& c, bool& tem_marco, std::uint32_t& marco);

    std::uint32_t total() const { return total_; }
    std::uint64_t resumo_final() const { return final_; }
    const std::string& erro() const { return erro_; }
    const std::string& nome() const { return nome_; }

private:
    Resultado falha(std::uint64_t byte, const std::string& o_que);
    Resultado cortado();
    int byte();
    // n bytes, little-endian; false at the end of the file.
    bool inteiro(int n, std::uint64_t& v);
    // The next n bytes (4: the checksum, 2: its low half) against the
    // checksum of those read since the piece began: 1 when they agree, 0
    // when not, -1 at the end of the file.
    int checar(int n);
    bool varint(std::uint64_t& v, std::uint64_t maximo, const char* o_que, Resultado& r);
    Resultado bloco();
    Resultado fim();
    // The next run of passes of the block in hand.
    Resultado corrida();

    std::FILE* arquivo_;
    std::string nome_;
    std::string erro_;
    std::string versao_;
    int versao_do_arquivo_ = 0;
    std::string ajustes_;
    std::uint64_t pos_ = 0;           // bytes read
    std::vector<std::uint8_t> lidos_; // the bytes of the piece in hand, for its checksum
    std::vector<std::uint8_t> bloco_;
    std::uint64_t inicio_do_bloco_ = 0;
    std::uint64_t restantes_ = 0;  // passes still in the block
    std::uint64_t da_corrida_ = 0; // passes still in the run in hand
    std::uint32_t primeira_ = 0;   // the passes before the block
    std::size_t marcos_ = 0;       // the summaries the block holds whole
    LeituraDeBits bits_;
    Comando comando_;
    bool bloco_cortado_ = false;
    bool acabou_ = false;
    std::uint32_t total_ = 0;
    std::uint64_t final_ = 0;
};

#endif
