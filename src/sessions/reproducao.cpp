/*
 * Plays a session back through the real game, with a Reprodutor standing in as its source of
 * commands. The session's own options are set before Principal is built, and terminar is called
 * while it is still in scope, as the last pass's state is summarized only then. The replay's
 * outcome then becomes the exit status.
 */
#include "sessions/reproducao.h"

#include <cstdio>
#include <optional>

#include "Principal.h"
#include "platform/imagens.h"
#include "sessions/abertura.h"
#include "sessions/reprodutor.h"

namespace {

// The status of a finished replay, its fault told.
int status_de(const Reprodutor& r)
{
    switch (r.estado()) {
    case Reprodutor::CONFERE:
    case Reprodutor::PARADO: return 0;
    // Both leave the switch for the message and status_difere below.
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

int reproduzir_sessao(const std::string& caminho, int fps)
{
    Arquivo arquivo;
    std::optional<Leitor> leitor;
    Opcoes opcoes;
    if (const int s = abrir_sessao(caminho, arquivo, leitor, opcoes))
        return s;
    // At 0 the session's own pace stands.
    if (fps > 0)
        opcoes.fps = fps;
    // The close button stops a replay.
    opcoes.botao_fechar = true;
    definir_opcoes(opcoes);

    Reprodutor reprodutor(*leitor, true);
    usar_fonte(&reprodutor);
    int status = 0;
    try {
        Principal principal;
        reprodutor.terminar();
        status = status_de(reprodutor);
    } catch (const ImagemInvalida&) {
        status = 1;
    }
    // The source is a local object, so it is unset before it goes out of scope, after an exception
    // too.
    usar_fonte(nullptr);
    return status;
}
