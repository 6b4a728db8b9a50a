#ifndef ESCRITOR_H
#define ESCRITOR_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "input/comando.h"
#include "sessions/bits.h"

// Writes a session as it is played, one command a pass. A pass whose
// command is the one before costs nothing until the run of them ends: then
// the run's length and what changed. Errors stop the writing and are kept
// in erro(), once.
class Escritor {
public:
    // Writes the header to `arquivo`, which the writer then owns.
    Escritor(std::FILE* arquivo, std::string nome, const std::string& versao_do_jogo,
             const std::string& ajustes);
    ~Escritor();
    Escritor(const Escritor&) = delete;
    Escritor& operator=(const Escritor&) = delete;

    // What every summary is stored mixed with (a race's settings that
    // decide its result line without changing a pass); 0 by default.
    void misturar(std::uint64_t m) { mistura_ = m; }
    // One pass more, with the state summary after it.
    void passada(const Comando& c, std::uint64_t resumo);
    // The passes since the last block, as a block, on the disk.
    void descarregar();
    // The last block and the end marker; the file is closed.
    void terminar(std::uint64_t resumo);

    bool falhou() const { return !erro_.empty(); }
    const std::string& erro() const { return erro_; }
    std::uint32_t passadas() const { return total_; }

    // The bytes written so far: the commands' runs, the summaries, and
    // everything else (header, blocks' framing and checks, end marker).
    std::uint64_t bytes_de_comandos() const { return comandos_; }
    std::uint64_t bytes_de_resumos() const { return resumos_; }
    std::uint64_t bytes_de_moldura() const { return escritos_ - comandos_ - resumos_; }

private:
    void fechar_corrida();
    void gravar(const std::vector<std::uint8_t>& bytes);

    std::FILE* arquivo_;
    std::string nome_;
    std::string erro_;
    EscritaDeBits bits_;
    std::vector<std::uint8_t> marcos_;
    Comando anterior_; // what the next run is coded against
    Comando corrente_; // the command of the run in hand
    std::uint64_t corrida_ = 0;
    std::uint32_t no_bloco_ = 0;
    std::uint32_t total_ = 0;
    std::uint64_t escritos_ = 0;
    std::uint64_t comandos_ = 0;
    std::uint64_t resumos_ = 0;
    std::uint64_t mistura_ = 0;
};

#endif
