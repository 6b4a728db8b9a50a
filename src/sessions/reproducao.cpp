/*
 * Replays a recorded session through the real program and turns the outcome into an exit status.
 * The session is opened first, its settings are put in effect, and a Reprodutor is installed as
 * the source of commands before Principal is constructed. Once that returns, terminar() gives the
 * verdict and status_de() reports it. The source and the desktop limit are undone before
 * returning.
 */
#include "sessions/reproducao.h"

#include "sessions/regras_no_resumo.h"

#include <cstdio>
#include <optional>

#include "Principal.h"
#include "platform/imagens.h"
#include "platform/tela.h"
#include "sessions/abrir_gravacao.h"
#include "sessions/reprodutor.h"
#include "loop/contexto.h"

namespace {

// How many passes the file holds, read through once; 0 when it does not
// read to its end.
std::uint32_t passadas_no_arquivo(const std::string& caminho)
{
    Arquivo arquivo;
    arquivo.f = std::fopen(caminho.c_str(), "rb");
    if (!arquivo.f)
        return 0;
    Leitor leitor(arquivo.f, caminho);
    Leitor::Resultado r = leitor.cabecalho();
    Comando c;
    bool marco = false;
    std::uint32_t m = 0;
    while (r == Leitor::PASSADA)
        r = leitor.proxima(c, marco, m);
    // A count is given only if the end marker was reached; a cut or damaged file gives 0, and the
    // caller then leaves out the "of N".
    return r == Leitor::FIM ? leitor.total() : 0;
}

// The status of a finished replay, its fault told.
int status_de(const Reprodutor& r, std::uint32_t total = 0)
{
    switch (r.andamento()) {
    case Reprodutor::CONFERE: return 0;
    case Reprodutor::PARADO:
        std::fprintf(stderr, "barcos: replay stopped at pass %u%s\n", r.passadas(),
                     total ? (" of " + std::to_string(total)).c_str() : "");
        return status_parada;
    case Reprodutor::SEGUINDO: // the loops never began
    case Reprodutor::DIFERE: break;
    case Reprodutor::CORTADO:
        std::fprintf(stderr, "barcos: %s; the passes before agree (state %s)\n",
                     r.mensagem().c_str(), hex(r.resumo()).c_str());
        return status_cortado;
    case Reprodutor::RUIM:
        std::fprintf(stderr, "barcos: %s\n", r.mensagem().c_str());
        return status_ruim;
    }
    std::fprintf(stderr, "barcos: %s\n", r.mensagem().c_str());
    return status_difere;
}

} // namespace

int reproduzir_sessao(const std::string& caminho, const std::vector<Definicao>& linha)
{
    Arquivo arquivo;
    std::optional<Leitor> leitor;
    Opcoes opcoes;
    if (const int s = abrir_sessao(caminho, arquivo, leitor, opcoes))
        return s;
    // Taken from the file's settings before the command line's are laid over them, since the
    // stored summaries were mixed with the former.
    const std::uint64_t misturado = mistura(opcoes);
    // The close button stops a replay, unless the command line says not.
    opcoes.botao_fechar = true;
    opcoes = opcoes_da_reproducao(opcoes, linha);
    definir_opcoes(opcoes);
    limitar_ao_desktop(true);

    Reprodutor reprodutor(*leitor, true);
    reprodutor.misturar(misturado);
    usar_fonte(&reprodutor);
    int status = 0;
    try {
        Principal principal;
        // The last pass is still unchecked at this point, and only this call can reach CONFERE.
        reprodutor.terminar();
        status = status_de(reprodutor, reprodutor.andamento() == Reprodutor::PARADO
                                           ? passadas_no_arquivo(caminho)
                                           : 0);
    } catch (const ImagemInvalida&) {
        status = 1;
    }
    // reprodutor is a local, so it is unset as the source before it is destroyed, also after an
    // invalid image.
    usar_fonte(nullptr);
    limitar_ao_desktop(false);
    return status;
}
