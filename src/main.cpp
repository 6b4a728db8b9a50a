#include <allegro.h>

#include <cstdio>

#include "Principal.h"
#include "imagens.h"
#include "linha_de_comando.h"
#include "opcoes.h"

int main(int argc, char* argv[])
{
    // Read before the library starts: help, version and usage errors need
    // no display.
    const Pedido pedido = ler_linha_de_comando(argc, argv);
    switch (pedido.acao) {
    case Pedido::AJUDA:
        std::fputs(texto_de_ajuda(), stdout);
        return 0;
    case Pedido::VERSAO:
        std::fputs(texto_de_versao(), stdout);
        return 0;
    case Pedido::ERRO:
        std::fprintf(stderr, "%s\n", pedido.erro.c_str());
        return 2;
    case Pedido::JOGAR:
        break;
    }
    definir_opcoes(pedido.opcoes);

    int status = 0;
    try {
        Principal principal;
    } catch (const ImagemInvalida&) {
        // Already reported; the images loaded so far were released on the way out.
        status = 1;
    }
    // Asked to leave by a signal: end by it, now that everything is released.
    terminar_pelo_sinal();
    return status;
}
END_OF_MAIN()
