/*
 * Opens a net game from either side and turns each outcome into a message, a status and, on
 * success, a connection. The host's path opens its socket first, then announces the port and code,
 * then polls until a player is in or the caller gives up. The joining path makes one attempt and
 * maps its result; the variant for several places repeats that attempt until one connects or one
 * ends for a reason other than its share of time. Status 0 alone does not mean joined, since
 * giving up leaves it too: callers must look at the connection.
 */
#include "net/abertura.h"

#include "loop/status.h"
#include "net/anfitriao.h"
#include "net/codigo.h"
#include "net/convidado.h"
#include "net/enderecos.h"
#include "net/porteiro.h"
#include "settings/endereco.h"

Abertura hospedar(const std::string& endereco, std::uint16_t porta, const std::string& versao,
                  const Pacote& aceite, std::FILE* saida, std::FILE* erros,
                  const std::function<bool()>& desistir,
                  const std::function<void(const std::string&)>& linha, LimitesDaRede limites,
                  LimitesDaPorta porta_limites,
                  const std::function<void(std::uint64_t, std::uint16_t, const std::vector<std::string>&)>& escutando,
                  const std::string& stun)
{
    Abertura a;
    std::string nome, erro;
    if (!ler_endereco(endereco, nome, porta, erro)) {
        std::fprintf(erros, "barcos: --host: %s\n", erro.c_str());
        a.status = status_uso;
        return a;
    }
    Porteiro porteiro(versao, sortear_codigo(), porta_limites);
    Anfitriao anfitriao(porteiro, limites);
    if (!anfitriao.abrir(nome, porta, erro)) {
        std::fprintf(erros, "barcos: --host: %s\n", erro.c_str());
        a.status = status_uso;
        return a;
    }
    const std::vector<std::string> enderecos =
        nome.empty() ? enderecos_locais() : std::vector<std::string>{nome};
    // The port is read back from the open host rather than taken from `porta`: with port 0 the
    // system picks one.
    const std::string l = linha_do_anfitriao(anfitriao.porta(), porteiro.codigo(), enderecos);
    std::fprintf(saida, "%s\n", l.c_str());
    // Flushed because the wait below may be long, and a reader on a pipe needs the code before
    // anyone can join.
    std::fflush(saida);
    if (linha)
        linha(l);
    if (escutando) {
        std::vector<std::string> candidatos = enderecos;
        std::string servidor, porque;
        std::uint16_t porta_stun = 3478;
        EnderecoVisto visto;
        // This has to come before the waiting loop: the question goes out of the host's own socket
        // and reads what arrives there. With no answer within 1000 ms the candidates are just this
        // machine's own.
        if (!stun.empty() && ler_endereco(stun, servidor, porta_stun, porque) &&
            anfitriao.endereco_visto(servidor, porta_stun, 1000, visto)) {
            std::fprintf(erros, "online: seen from outside at %s\n", visto.texto().c_str());
            candidatos.push_back(visto.texto());
        }
        escutando(porteiro.codigo(), anfitriao.porta(), candidatos);
    }
    // What strangers send writes one line a second at most: the refusals
    // between two lines are counted in the next.
    std::uint32_t dito = 0, caladas = 0;
    // Tells "nothing said yet" from a `dito` of 0, so the first refusal is told whatever the clock
    // reads.
    bool disse = false;
    Motivo ultimo = Motivo::CODIGO;
    // With refusals at 0, 300 and 600 ms, the first is told at once, the other two are counted,
    // and the poll at about 1000 ms writes "refused 2 more joins". `ja` writes the count without
    // waiting out the second.
    auto contar_caladas = [&](bool ja) {
        const std::uint32_t agora = relogio_da_rede();
        if (caladas && (ja || agora - dito >= 1000)) {
            std::fprintf(erros, "barcos: refused %u more join%s (the last: %s)\n", unsigned(caladas),
                         caladas == 1 ? "" : "s", texto_do_motivo(ultimo));
            dito = agora;
            caladas = 0;
        }
    };
    while (!desistir()) {
        // The short wait sets how often `desistir` is asked and the held count is looked at, even
        // when nobody calls.
        const Anfitriao::Evento e = anfitriao.esperar(10, aceite);
        if (e == Anfitriao::JUNTOU) {
            contar_caladas(true);
            std::fprintf(saida, "host: a player joined\n");
            std::fflush(saida);
            // The connection takes the ENet host with it, so the local `anfitriao` no longer
            // destroys it on return.
            a.enlace = anfitriao.enlace();
            a.aceite = aceite;
            return a;
        }
        contar_caladas(false);
        if (e != Anfitriao::RECUSOU)
            continue;
        const std::uint32_t agora = relogio_da_rede();
        if (disse && agora - dito < 1000) {
            ++caladas;
            ultimo = anfitriao.motivo();
            continue;
        }
        std::fprintf(erros, "barcos: refused a join: %s\n", texto_do_motivo(anfitriao.motivo()));
        disse = true;
        dito = agora;
    }
    contar_caladas(true);
    return a;
}

Abertura juntar_se(const std::string& destino, std::uint64_t codigo, const std::string& versao,
                   std::FILE* erros, const std::function<bool()>& desistir, LimitesDaRede limites)
{
    Abertura a;
    std::string nome, erro;
    std::uint16_t porta = porta_padrao;
    // An empty name is fine for listening, on every address, but a join needs a host; `erro` is
    // then empty too, hence the message of its own.
    if (!ler_endereco(destino, nome, porta, erro) || nome.empty()) {
        std::fprintf(erros, "barcos: --join: %s\n", nome.empty() && erro.empty() ? "no host given" : erro.c_str());
        a.status = status_uso;
        return a;
    }
    Juncao j = juntar(nome, porta, codigo, versao, desistir, limites);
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
    case Juncao::DESISTIU:
        return a;
    case Juncao::ERRO:
        break;
    }
    std::fprintf(erros, "barcos: %s\n", j.erro.c_str());
    a.status = status_uso;
    return a;
}

Abertura juntar_se_a_um(const std::vector<std::string>& lugares, std::uint64_t codigo, const std::string& versao,
                        std::FILE* erros, const std::function<bool()>& desistir, std::uint32_t por_lugar,
                        std::string& lugar, LimitesDaRede limites)
{
    Abertura a;
    for (std::size_t i = 0; i < lugares.size(); ++i) {
        const bool ultimo = i + 1 == lugares.size();
        const std::uint32_t inicio = relogio_da_rede();
        bool cortado = false;
        // Each try overwrites `a`, so what is returned is the last try's status and connection.
        a = juntar_se(
            lugares[i], codigo, versao, erros,
            [&] {
                // The player's wish is asked before the time limit, so giving up leaves `cortado`
                // false and ends the tries instead of moving on to the next place.
                if (desistir && desistir())
                    return true;
                // ENet's clock wraps: by the difference from the start.
                cortado = !ultimo && relogio_da_rede() - inicio >= por_lugar;
                return cortado;
            },
            limites);
        // Looked at before `cortado`: a connection that was made counts, however long it took.
        if (a.enlace.ligado()) {
            lugar = lugares[i];
            return a;
        }
        // Refused, a fault, or the player gave up: no other place is tried.
        if (!cortado)
            return a;
    }
    // Reached with no place joined; an empty list gives status 0 and no connection.
    return a;
}
