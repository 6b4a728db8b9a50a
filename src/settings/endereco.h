#ifndef ENDERECO_H
#define ENDERECO_H

#include <cstdint>
#include <string>

// "HOST[:PORT]", ":PORT" or "HOST" into a host (an IPv4 address or a name)
// and a port (`porta` keeps its value when none is given). False with the
// reason. Read by the command line, so that a bad address is refused before
// anything opens, and by the network's own calls.
bool ler_endereco(const std::string& texto, std::string& nome, std::uint16_t& porta,
                  std::string& erro);

#endif
