#ifndef SESSAO_H
#define SESSAO_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "input/fonte.h"

// The file of a recorded session: every pass of every loop with every
// answer that pass read, in order. README ("Recorded sessions") describes
// the bytes. In short: a header (magic, format version, game version, the
// settings in effect as --print-config writes them, a checksum), then
// blocks of passes, each with its length, its count of passes and a
// checksum, then an end marker with the count of passes and the state's
// final summary.
//
// Inside a block the passes are bits: one bit for a pass that read the
// same answers as the one before in the same loop, else the changes. After
// every 60th pass comes the low half of the state summary.

// What one answer answered: an action (0 to 11, the order of Acao), the
// pointer's x and y, its button, the request to leave.
enum Pergunta : std::uint8_t {
    P_PONTEIRO_X = total_de_acoes,
    P_PONTEIRO_Y,
    P_BOTAO,
    P_SAIDA,
    total_de_perguntas
};
const char* nome_da_pergunta(int p);
const char* nome_do_laco(Laco l);
inline bool pergunta_de_numero(int p) { return p == P_PONTEIRO_X || p == P_PONTEIRO_Y; }

struct Resposta {
    std::uint8_t pergunta;
    std::int32_t valor; // 0 or 1 for all but the pointer
    bool operator==(const Resposta&) const = default;
};

struct Passada {
    Laco laco = Laco::RAIZ;
    std::vector<Resposta> respostas;
    bool operator==(const Passada&) const = default;
};

constexpr std::uint16_t versao_do_formato = 2;

// A command as the answers of one pass, in the order of the questions above;
// false when the pass holds anything else.
Passada passada_de(Laco laco, const Comando& c);
bool comando_de(const Passada& p, Comando& c);
// A summary is stored after every this many passes.
constexpr std::uint32_t passadas_por_marco = 60;
// The most answers one pass may read. Only the wait for Escape to be let go
// (with one press per screen) reads more than a few dozen: two answers every
// 2 ms, so this is an Escape held for over a minute.
constexpr std::size_t max_respostas = 1u << 16;
// The longest block and the longest settings text a file may hold.
constexpr std::size_t max_bloco = 8u << 20;
constexpr std::size_t max_ajustes_no_arquivo = 64u * 1024;

// The state a pass is encoded against: the pass before and the pointer's
// last place.
struct Contexto {
    Passada anterior;
    std::int32_t ultimo[total_de_perguntas] = {};
};

std::uint32_t crc32(const std::uint8_t* dados, std::size_t n, std::uint32_t crc = 0);

// Writes a session as it is played. Errors stop the writing and are kept
// in erro(), once.
class Escritor {
public:
    // Writes the header to `arquivo`, which the writer then owns.
    Escritor(std::FILE* arquivo, std::string nome, const std::string& versao_do_jogo,
             const std::string& ajustes);
    ~Escritor();
    Escritor(const Escritor&) = delete;
    Escritor& operator=(const Escritor&) = delete;

    // One pass more, with the state summary after it.
    void passada(const Passada& p, std::uint64_t resumo);
    // The passes since the last block, as a block, on the disk.
    void descarregar();
    // The last block and the end marker; the file is closed.
    void terminar(std::uint64_t resumo);

    bool falhou() const { return !erro_.empty(); }
    const std::string& erro() const { return erro_; }
    std::uint32_t passadas() const { return total_; }
    std::size_t bits_no_bloco() const { return bits_; }

private:
    void bit(bool b);
    void bits(std::uint64_t v, int n);
    void golomb(std::uint64_t v);
    void valor(const Resposta& r);
    void gravar(const std::vector<std::uint8_t>& bytes);

    std::FILE* arquivo_;
    std::string nome_;
    std::string erro_;
    Contexto ctx_;
    std::vector<std::uint8_t> bloco_;
    std::size_t bits_ = 0;
    std::uint32_t no_bloco_ = 0;
    std::uint32_t total_ = 0;
};

// Creates the file for a recording: not over one that exists unless
// `forcar`. Returns nullptr and the reason in `erro` when it cannot.
std::FILE* criar_gravacao(const std::string& caminho, bool forcar, std::string& erro);

// Reads a session back, pass by pass. Every fault is one line naming the
// file, the byte and what is wrong.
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
    const std::string& ajustes() const { return ajustes_; }

    // The next pass, valid until the next call; when it is a 60th, `marco`
    // holds its summary's low half.
    Resultado proxima(const Passada*& p, bool& tem_marco, std::uint32_t& marco);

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
    // The next four bytes against the checksum of those read since the
    // piece began: 1 when they agree, 0 when not, -1 at the end of the file.
    int checksum();
    // The same with the next two bytes and the checksum's low half.
    int verificacao_curta();
    bool varint(std::uint64_t& v, std::uint64_t maximo, const char* o_que, Resultado& r);
    Resultado bloco();
    Resultado fim();
    // The bits of the block in hand.
    bool bit(unsigned& b);
    bool bits(int n, std::uint64_t& v);
    bool golomb(std::uint64_t& v);
    Resultado decodificar(bool& tem_marco, std::uint32_t& marco);

    std::FILE* arquivo_;
    std::string nome_;
    std::string erro_;
    std::string versao_;
    std::string ajustes_;
    std::uint64_t pos_ = 0;   // bytes read
    std::vector<std::uint8_t> lidos_; // the bytes of the piece in hand, for its checksum
    Contexto ctx_;
    Passada nova_;
    std::vector<std::uint8_t> bloco_;
    std::uint64_t inicio_do_bloco_ = 0;
    std::size_t bit_ = 0;
    std::uint64_t restantes_ = 0; // passes still in the block
    bool bloco_cortado_ = false;
    bool acabou_ = false;
    std::uint32_t total_ = 0;
    std::uint64_t final_ = 0;
};

#endif
