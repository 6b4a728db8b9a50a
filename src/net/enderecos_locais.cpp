/*
 * Walks the system's interface list, sorting IPv4 addresses into loopback and others, and returns
 * the loopback ones only if the others are empty.
 */
#include "net/enderecos.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>

std::vector<std::string> enderecos_locais()
{
    std::vector<std::string> todos, laco;
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0)
        return todos;
    for (ifaddrs* i = lista; i; i = i->ifa_next) {
        // An interface may have no address at all, so null is checked before the family.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        char texto[INET_ADDRSTRLEN];
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (!inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto))
            continue;
        // In host order the top byte is the first number: 127 means loopback.
        auto& destino = (ntohl(a->sin_addr.s_addr) >> 24) == 127 ? laco : todos;
        if (std::find(destino.begin(), destino.end(), texto) == destino.end())
            destino.push_back(texto);
    }
    freeifaddrs(lista);
    return todos.empty() ? laco : todos;
}
