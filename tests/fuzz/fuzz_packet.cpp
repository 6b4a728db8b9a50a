// libFuzzer target: the reader of network packets, and what a packet that
// passes it does to the rollback and the hash exchange, as the game uses
// them. The first byte of the input chooses how far the receiver has
// stepped, the rest is one packet after another, each after its length byte.
// A welcome's rules go through the joining machine's reading of them, and
// the input as a text through the reader of join codes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <string>

#include "net/codigo.h"
#include "net/conferencia.h"
#include "net/pacote.h"
#include "net/regras_enviadas.h"
#include "race_rules/curso.h"
#include "net/retrocesso.h"

namespace {

struct Estado {
    std::uint32_t soma = 0;
};

struct Passo {
    void operator()(Estado& e, const Entradas& x) const { e.soma = e.soma * 31u + x[0] + 7u * x[1]; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (!tamanho)
        return 0;
    // The same bytes as the code a joining player types: one that reads
    // writes back to a text that reads to the same code.
    {
        const std::string texto(reinterpret_cast<const char*>(dados), strnlen(reinterpret_cast<const char*>(dados), tamanho));
        std::uint64_t codigo = 0, de_novo = 0;
        if (ler_codigo(texto.c_str(), codigo) &&
            (codigo >= codigos || !ler_codigo(codigo_em_texto(codigo).c_str(), de_novo) || de_novo != codigo))
            std::abort();
    }
    Retrocesso<Estado, Passo> retro(Estado{}, 0, Passo{});
    Conferencia conferencia;
    for (int i = 0; i < dados[0] % 40; ++i)
        if (retro.pode_avancar())
            retro.avancar(std::uint8_t(i & bits_que_existem));
    std::size_t pos = 1;
    while (pos < tamanho) {
        const std::size_t n = dados[pos++];
        const std::size_t k = n < tamanho - pos ? n : tamanho - pos;
        Pacote p;
        const LeituraDoPacote l = ler_pacote(dados + pos, k, p);
        pos += k;
        if (l != LeituraDoPacote::OK)
            continue;
        // What passed the reader writes back to the same bytes.
        std::uint8_t de_novo[maior_pacote];
        if (escrever_pacote(p, de_novo) != k || std::memcmp(de_novo, dados + pos - k, k) != 0)
            std::abort();
        if (p.tipo == TipoDePacote::COMANDOS) {
            int refeitas = 0;
            retro.receber(p.primeira, p.bits, p.quantas, refeitas);
            if (refeitas < 0 || refeitas > janela_de_passadas + 1)
                std::abort();
            if (retro.pode_avancar())
                retro.avancar(p.bits[0]);
        } else if (p.tipo == TipoDePacote::RESUMO) {
            conferencia.dela(p.passada, p.resumo, retro.agora());
        } else if (p.tipo == TipoDePacote::ACEITE) {
            // The host's rules as the joining machine takes them: a race is
            // always on a course that exists, and they fit a welcome again.
            Opcoes o;
            usar_regras_enviadas(p.regras, o);
            if ((o.regata && (o.curso < menor_curso || o.curso > maior_curso)) ||
                regras_enviadas(o).size() > max_regras)
                std::abort();
        }
    }
    if (retro.agora() - retro.confirmadas() > std::uint32_t(janela_de_passadas))
        std::abort();
    return 0;
}
