/*
 * Opens a net game from either side and turns each outcome into a status, a message and, on
 * success, a connection. hospedar listens and polls until a player is let in or the caller gives
 * up, while juntar_se makes one call to juntar and sorts its result. hospedar returns status 0 in
 * both of its endings, so the caller has to look at the enlace to tell them apart.
 */
#include "net/abertura.h"


#include "loop/status.h"
#include "net/anfitriao.h"
#include "net/codigo.h"
#include "net/convidado.h"
#include "net/enderecos.h"
#include "net/porteiro.h"

Abertura hospedar(const std::string& endereco, std::uint16_t porta, const std::string& versao,
                  const Pacote& aceite, std::FILE* saida, std::FILE* erros,
                  const std::function<bool()>& desistir,
                  const std::function<void(const std::string&)>& linha)
{
    Abertura a;
    std::string nome, erro;
    // porta goes in as the default and gives way to a port written in the address.
    if (!ler_endereco(endereco, nome, porta, erro)) {
        std::fprintf(erros, "barcos: --host: %s\n", erro.c_str());
        a.status = status_uso;
        return a;
    }
    Porteiro porteiro(versao, sortear_codigo);
    Anfitriao anfitriao(porteiro);
    if (!anfitriao.abrir(nome, porta, erro)) {
        std::fprintf(erros, "barcos: %s\n", erro.c_str());
        a.status = status_uso;
        return a;
    }
    const std::vector<std::string> enderecos =
        nome.empty() ? enderecos_locais() : std::vector<std::string>{nome};
    // Asks for the code at each call, so the same lambda serves the first line and the one after a
    // code is spent.
    auto dizer = [&] {
        const std::string l = linha_do_anfitriao(anfitriao.porta(), porteiro.codigo(), enderecos);
        std::fprintf(saida, "%s\n", l.c_str());
        std::fflush(saida);
        if (linha)
            linha(l);
    };
    dizer();
    while (!desistir()) {
        // desistir is asked only between waits, so a longer wait here would delay giving up.
        const Anfitriao::Evento e = anfitriao.esperar(10, aceite);
        if (e == Anfitriao::JUNTOU) {
            std::fprintf(saida, "host: a player joined\n");
            std::fflush(saida);
            a.enlace = anfitriao.enlace();
            a.aceite = aceite;
            return a;
        }
        // A new code also means a refused join: the refusal is told first, then the spent code,
        // then the host's line with the new one.
        if (e == Anfitriao::RECUSOU || e == Anfitriao::CODIGO_NOVO)
            std::fprintf(erros, "barcos: refused a join: %s\n", texto_do_motivo(anfitriao.motivo()));
        if (e == Anfitriao::CODIGO_NOVO) {
            std::fprintf(erros, "barcos: %d wrong codes: the code is spent, here is a new one\n",
                         erros_por_codigo);
            dizer();
        }
    }
    return a;
}

Abertura juntar_se(const std::string& destino, std::uint32_t codigo, const std::string& versao,
                   std::FILE* erros)
{
    Abertura a;
    std::string nome, erro;
    std::uint16_t porta = porta_padrao;
    // An empty name is fine for hosting, but here it leaves nowhere to connect. It can come
    // without an error text, hence the message of its own.
    if (!ler_endereco(destino, nome, porta, erro) || nome.empty()) {
        std::fprintf(erros, "barcos: --join: %s\n", nome.empty() && erro.empty() ? "no host given" : erro.c_str());
        a.status = status_uso;
        return a;
    }
    Juncao j = juntar(nome, porta, codigo, versao);
    switch (j.resultado) {
    case Juncao::ACEITO:
        a.enlace = std::move(j.enlace);
        a.aceite = j.aceite;
        return a;
    case Juncao::RECUSADO:
        std::fprintf(erros, "barcos: the host refused the join: %s\n", texto_do_motivo(j.motivo));
        a.status = status_recusado;
        return a;
    case Juncao::SEM_RESPOSTA:
        std::fprintf(erros, "barcos: %s\n", j.erro.c_str());
        a.status = status_perdido;
        return a;
    // Leaves the switch for the shared ending below, which reports it with the status of a usage
    // error.
    case Juncao::ERRO:
        break;
    }
    std::fprintf(erros, "barcos: %s\n", j.erro.c_str());
    a.status = status_uso;
    return a;
}
