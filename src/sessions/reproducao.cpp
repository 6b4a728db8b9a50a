#include "sessions/reproducao.h"

#include <sys/stat.h>

#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "Principal.h"
#include "settings/configuracao.h"
#include "platform/espera.h"
#include "sessions/estado.h"
#include "platform/imagens.h"
#include "sessions/reprodutor.h"
#include "sessions/sessao.h"

namespace {

struct Arquivo {
    std::FILE* f = nullptr;
    ~Arquivo()
    {
        if (f)
            std::fclose(f);
    }
};

// The file opened and its header read, with the settings it recorded; else
// the fault told and its status.
int abrir(const std::string& caminho, Arquivo& arquivo, std::optional<Leitor>& leitor,
          Opcoes& opcoes)
{
    arquivo.f = std::fopen(caminho.c_str(), "rb");
    // A folder opens, and reads as nothing: say what it is.
    struct stat info;
    if (arquivo.f && fstat(fileno(arquivo.f), &info) == 0 && S_ISDIR(info.st_mode))
        errno = EISDIR;
    else if (arquivo.f)
        errno = 0;
    if (!arquivo.f || errno == EISDIR) {
        std::fprintf(stderr, "barcos: %s: cannot be read (%s)\n", caminho.c_str(),
                     std::strerror(errno));
        return status_ruim;
    }
    leitor.emplace(arquivo.f, caminho);
    switch (leitor->cabecalho()) {
    case Leitor::PASSADA: break;
    case Leitor::CORTADO:
        std::fprintf(stderr, "barcos: %s\n", leitor->erro().c_str());
        return status_cortado;
    default:
        std::fprintf(stderr, "barcos: %s\n", leitor->erro().c_str());
        return status_ruim;
    }
    const Configuracao c = ler_configuracao(caminho + " (recorded settings)", leitor->ajustes());
    Ajustes a = resolver(c.definicoes);
    a.erros.insert(a.erros.begin(), c.erros.begin(), c.erros.end());
    if (!a.erros.empty()) {
        std::fprintf(stderr, "barcos: %s\n", a.erros.front().c_str());
        return status_ruim;
    }
    opcoes = a.opcoes;
    // The answers come from the file, pads' among them.
    opcoes.controles = false;
    return 0;
}

// The status of a finished replay, its fault told.
int status_de(const Reprodutor& r)
{
    switch (r.estado()) {
    case Reprodutor::CONFERE:
    case Reprodutor::PARADO: return 0;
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

int verificar_sessao(const std::string& caminho)
{
    Arquivo arquivo;
    std::optional<Leitor> leitor;
    Opcoes opcoes;
    if (const int s = abrir(caminho, arquivo, leitor, opcoes))
        return s;
    // As fast as it goes: no pace, no close button, no waits.
    opcoes.fps = 0;
    opcoes.botao_fechar = false;
    opcoes.som = false;
    definir_opcoes(opcoes);
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "barcos: the graphics library could not start\n");
        return -1;
    }
    // The smallest bitmaps: drawing clips to them, and costs next to nothing.
    set_color_depth(8);
    screen = create_bitmap(1, 1);
    imagens_em_branco(true);
    ligar_esperas(false);

    Reprodutor reprodutor(*leitor, false);
    usar_fonte(&reprodutor);
    const auto inicio = std::chrono::steady_clock::now();
    {
        Menu menu;
        Jogo jogo;
        Jogador jogador;
        Jogador2 jogador2;
        montar_jogo(menu, jogo, jogador, jogador2);
        menu.Iniciar();
        reprodutor.terminar();
        observar_estado(nullptr, nullptr, nullptr);
    }
    const std::chrono::duration<double> tempo = std::chrono::steady_clock::now() - inicio;
    usar_fonte(nullptr);
    destroy_bitmap(screen);
    screen = nullptr;
    imagens_em_branco(false);
    ligar_esperas(true);

    if (reprodutor.estado() != Reprodutor::CONFERE)
        return status_de(reprodutor);
    const double por_segundo = tempo.count() > 0 ? reprodutor.passadas() / tempo.count() : 0;
    std::printf("verified %u passes, final state %s, %.0f passes a second\n",
                reprodutor.passadas(), hex(reprodutor.resumo()).c_str(), por_segundo);
    return 0;
}

int reproduzir_sessao(const std::string& caminho, int fps)
{
    Arquivo arquivo;
    std::optional<Leitor> leitor;
    Opcoes opcoes;
    if (const int s = abrir(caminho, arquivo, leitor, opcoes))
        return s;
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
    usar_fonte(nullptr);
    return status;
}
