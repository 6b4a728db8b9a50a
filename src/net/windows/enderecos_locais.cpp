/*
 * Collects this machine's IPv4 addresses as text, without duplicates, in the order the system
 * gives them. Loopback addresses are kept apart and returned only when there is nothing else; a
 * failed query gives an empty list.
 */
#include "net/enderecos.h"

#include <winsock2.h>
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <vector>

// The adapters' IPv4 addresses, as Windows lists them.
std::vector<std::string> enderecos_locais()
{
    std::vector<std::string> todos, laco;
    ULONG tamanho = 16 * 1024;
    std::vector<unsigned char> memoria;
    ULONG r = ERROR_BUFFER_OVERFLOW;
    // When the buffer is too small the call puts the size it needs in `tamanho`, and the next turn
    // grows to that. The list can grow between calls, hence more than one retry, but a bounded
    // number.
    for (int i = 0; i < 3 && r == ERROR_BUFFER_OVERFLOW; ++i) {
        memoria.resize(tamanho);
        r = GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                 nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(memoria.data()), &tamanho);
    }
    if (r != NO_ERROR)
        return todos;
    // The list's nodes and the addresses they point to lie inside `memoria`, which must stay
    // unchanged during the walk.
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(memoria.data()); a; a = a->Next)
        for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
            const sockaddr* s = u->Address.lpSockaddr;
            if (!s || s->sa_family != AF_INET)
                continue;
            char texto[INET_ADDRSTRLEN];
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(s);
            if (!inet_ntop(AF_INET, &v4->sin_addr, texto, sizeof texto))
                continue;
            auto& destino = (ntohl(v4->sin_addr.s_addr) >> 24) == 127 ? laco : todos;
            if (std::find(destino.begin(), destino.end(), texto) == destino.end())
                destino.push_back(texto);
        }
    return todos.empty() ? laco : todos;
}
