#include "net/enderecos.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>

#include "net/codigo.h"

std::vector<std::string> enderecos_locais()
{
    std::vector<std::string> todos, laco;
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0)
        return todos;
    for (ifaddrs* i = lista; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        char texto[INET_ADDRSTRLEN];
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (!inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto))
            continue;
        auto& destino = (ntohl(a->sin_addr.s_addr) >> 24) == 127 ? laco : todos;
        if (std::find(destino.begin(), destino.end(), texto) == destino.end())
            destino.push_back(texto);
    }
    freeifaddrs(lista);
    return todos.empty() ? laco : todos;
}

std::string linha_do_anfitriao(std::uint16_t porta, std::uint64_t codigo,
                               const std::vector<std::string>& enderecos)
{
    std::string linha = "host: port " + std::to_string(porta) + ", code " + codigo_em_texto(codigo);
    for (std::size_t i = 0; i < enderecos.size(); ++i)
        linha += (i ? ", " : " (join at ") + enderecos[i];
    if (!enderecos.empty())
        linha += ")";
    return linha;
}
