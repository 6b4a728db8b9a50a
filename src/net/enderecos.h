#ifndef ENDERECOS_H
#define ENDERECOS_H

#include <cstdint>
#include <string>
#include <vector>

// This machine's IPv4 addresses, as the joining player would type them:
// those of its network interfaces, the loopback one only when there is no
// other.
std::vector<std::string> enderecos_locais();

// The line the host prints and shows: "host: port P, code C" and, when there
// are any, the addresses to join at.
std::string linha_do_anfitriao(std::uint16_t porta, std::uint64_t codigo,
                               const std::vector<std::string>& enderecos);

#endif
