#ifndef PACOTE_H
#define PACOTE_H

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes two machines send each other, and the one reader that checks
// them before anything else sees them. docs/network.md lists the fields.
// Every packet starts with "BN", the protocol's version and its type; all
// numbers are little-endian. A packet that is not exactly one of the forms
// below is refused with the reason, and the caller drops and counts it.

// 2: the 40-bit code, and the refusal that asks to wait; 3: the race's pause
// bit, and races by the rules that keep the boats apart.
constexpr std::uint8_t versao_do_protocolo = 3;
// Nothing this game sends is longer; ENet refuses longer ones before us.
constexpr std::size_t maior_pacote = 128;
// The most passes of inputs one packet carries again.
constexpr int max_passadas_por_pacote = 32;
// The longest game version a join may name, and the host's rule settings.
constexpr std::size_t max_versao = 24;
constexpr std::size_t max_regras = 48;

// What a player does in one pass, as bits.
enum Bit : std::uint8_t {
    B_CIMA = 1,
    B_BAIXO = 2,
    B_DIREITA = 4,
    B_ESQUERDA = 8,
    B_ESC = 16,
    B_ENTER = 32,
    B_PAUSA = 64,
};
constexpr std::uint8_t bits_que_existem = 127;

enum class TipoDePacote : std::uint8_t {
    PEDIDO = 1,   // join: the code and the game's version
    ACEITE = 2,   // the host's answer: the pace and its rule settings
    RECUSA = 3,   // the host's answer: why not
    COMANDOS = 4, // a player's inputs for a run of passes
    RESUMO = 5,   // the state's hash after a number of confirmed passes
};

enum class Motivo : std::uint8_t {
    CODIGO = 1,    // the session code is wrong
    PROTOCOLO = 2, // another protocol version
    VERSAO = 3,    // another game version
    CHEIO = 4,     // the host plays with someone already
    ESPERE = 5,    // too many codes tried: try again later
};
const char* texto_do_motivo(Motivo m);

struct Pacote {
    TipoDePacote tipo = TipoDePacote::COMANDOS;
    // PEDIDO
    std::uint64_t codigo = 0;
    std::string versao;
    // ACEITE
    std::uint16_t fps = 0;
    std::string regras;
    // RECUSA
    Motivo motivo = Motivo::CODIGO;
    // COMANDOS: bits[i] is the sender's input at pass primeira + i;
    // recebidas counts the passes of the receiver's inputs the sender has
    // had, from the first without a gap.
    std::uint32_t primeira = 0;
    std::uint8_t quantas = 0;
    std::uint8_t bits[max_passadas_por_pacote] = {};
    std::uint32_t recebidas = 0;
    // RESUMO: the hash of the state after `passada` passes.
    std::uint32_t passada = 0;
    std::uint64_t resumo = 0;
};

enum class LeituraDoPacote {
    OK,
    CURTO,      // shorter than its form
    LONGO,      // longer than its form
    MARCA,      // not "BN"
    PROTOCOLO,  // another protocol version: only PEDIDO is read then
    TIPO,       // a type that does not exist
    CAMPO,      // a field out of its range (code, pace, counts, text)
    BITS,       // an input bit that does not exist
};

// Reads `n` bytes into `p`. With PROTOCOLO, p.tipo is still set when the
// packet is a PEDIDO, so that the host can answer with the reason.
LeituraDoPacote ler_pacote(const std::uint8_t* dados, std::size_t n, Pacote& p);

// Writes `p` into `saida` (maior_pacote bytes) and returns its length; 0 if
// `p` holds what no reader would take.
std::size_t escrever_pacote(const Pacote& p, std::uint8_t* saida);

#endif
