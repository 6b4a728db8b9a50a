#include "online/partida_pelo_salao.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "input/saida.h"
#include "loop/status.h"
#include "net/codigo.h"
#include "net/partida_em_rede.h"
#include "online/salao.h"
#include "platform/certificados.h"
#include "platform/usuario.h"
#include "settings/endereco.h"

namespace {

using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

// How long the joining player waits for the lobby, the game and the answer.
constexpr auto paciencia = 15s;
// How long the host waits for the player it accepted before it lists its
// game again.
constexpr auto espera_do_aceito = 10s;

// Waits until `pronto` or the patience is spent, or the player leaves.
template <typename F>
bool esperar(F&& pronto)
{
    const auto fim = Relogio::now() + paciencia;
    while (!pronto()) {
        if (Relogio::now() >= fim || saida_pedida())
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace

int jogar_pelo_salao(const Pedido& pedido, const Opcoes& opcoes)
{
    const Pedido::Rede& rede = pedido.rede;
    Salao::Destino d;
    std::string erro;
    std::uint16_t porta = 0;
    ler_endereco(rede.salao, d.dominio, porta, erro);
    d.porta = porta ? porta : 5222;
    d.ca = rede.salao_ca;
    // With no store of the system's to trust (the Windows build's TLS), the
    // lobby's certificate, or its authority's, is named.
    if (d.ca.empty() && !confia_no_sistema()) {
        std::fprintf(stderr, "barcos: option '--lobby' needs '--lobby-ca FILE' on Windows: the certificate "
                             "(or its authority's) to trust the lobby by\n");
        return status_uso;
    }
    std::random_device sorte;
    d.nome = nome_do_jogador(rede.nome, nome_de_login().c_str(), sorte());
    Salao salao(d);
    const auto no_salao = [&] { return salao.vista().situacao != Salao::Situacao::ENTRANDO; };
    esperar(no_salao);
    if (const Salao::Vista v = salao.vista(); v.situacao != Salao::Situacao::NA_SALA) {
        std::fprintf(stderr, "barcos: --lobby: %s\n",
                     v.porque.empty() ? ("no answer from the lobby at " + rede.salao).c_str() : v.porque.c_str());
        return status_sem_salao;
    }
    std::fprintf(stderr, "barcos: in the lobby %s as %s\n", d.dominio.c_str(), para_mostrar(salao.vista().nome, maximo_do_nome).c_str());

    PeloSalao pelo;
    // The only path so far: straight to the host's address.
    pelo.ligado = [](const std::string& lugar) {
        std::fprintf(stderr, "online: connected direct%s%s\n", lugar.empty() ? "" : " at ", lugar.c_str());
        std::fflush(stderr);
    };
    if (rede.papel == Pedido::Rede::ANFITRIAO) {
        // The lobby's STUN server (over UDP), once it has named it: a
        // moment at most.
        const auto stun_do_salao = [&] {
            for (const Servico& s : salao.vista().servicos)
                if (!s.turn && !s.tcp)
                    return s.host + ":" + std::to_string(s.porta);
            return std::string();
        };
        for (int i = 0; i < 50 && (pelo.stun = stun_do_salao()).empty(); ++i)
            std::this_thread::sleep_for(20ms);
        const Anuncio anuncio{BARCOS_VERSION, opcoes.regata, opcoes.regata ? opcoes.curso : 0};
        Aceite aceite;
        std::string aceito;
        Relogio::time_point quando;
        pelo.escutando = [&](std::uint64_t codigo, std::uint16_t p, const std::vector<std::string>& enderecos) {
            aceite.codigo = codigo_em_texto(codigo);
            // This machine's addresses at its port, then the one seen from
            // outside (ADDRESS:PORT), as the checker reads them.
            for (const std::string& e : enderecos) {
                Candidato c;
                const std::string lugar = e.find(':') == std::string::npos ? e + ":" + std::to_string(p) : e;
                if (aceite.candidatos.size() < maximo_de_candidatos && ler_candidato(lugar, c))
                    aceite.candidatos.push_back(c);
            }
            salao.anunciar(anuncio);
        };
        // The first who asks is answered, alone; the game leaves the list
        // until that player comes, or lists again if it does not.
        pelo.vigiar = [&] {
            const Salao::Vista v = salao.vista();
            if (aceito.empty() && !v.pedidos.empty() && !aceite.candidatos.empty()) {
                aceito = v.pedidos.front();
                quando = Relogio::now();
                salao.aceitar(aceito, aceite);
                salao.anunciar(std::nullopt);
                std::fprintf(stderr, "barcos: %s asked to join; the code went to it alone\n",
                             para_mostrar(aceito, maximo_do_nome).c_str());
            } else if (!aceito.empty() && Relogio::now() - quando > espera_do_aceito) {
                aceito.clear();
                salao.anunciar(anuncio);
            }
        };
        return jogar_pela_rede(pedido, opcoes, &pelo);
    }
    const std::string anfitriao = rede.endereco;
    pelo.buscar = [&](std::uint64_t& codigo, std::vector<std::string>& lugares, int& status) {
        status = status_sem_salao;
        const auto com_jogo = [&] {
            for (const Salao::Jogador& j : salao.vista().jogadores)
                if (j.nome == anfitriao && j.jogo)
                    return true;
            return false;
        };
        if (!esperar(com_jogo)) {
            std::fprintf(stderr, "barcos: --join: %s has no game open in the lobby\n",
                         para_mostrar(anfitriao, maximo_do_nome).c_str());
            return false;
        }
        salao.pedir(anfitriao);
        if (!esperar([&] { return salao.vista().aceite.has_value(); })) {
            std::fprintf(stderr, "barcos: --join: %s did not answer\n", para_mostrar(anfitriao, maximo_do_nome).c_str());
            return false;
        }
        const Aceite a = *salao.vista().aceite;
        ler_codigo(a.codigo.c_str(), codigo);
        // The host's places in its order: its own addresses, then the one
        // seen from outside.
        for (const Candidato& c : a.candidatos)
            lugares.push_back(c.endereco + ":" + std::to_string(c.porta));
        return true;
    };
    return jogar_pela_rede(pedido, opcoes, &pelo);
}
