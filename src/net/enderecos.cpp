/*
 * Builds the host's one-line announcement from its port, code and addresses.
 */
#include "net/enderecos.h"

#include "net/codigo.h"

std::string linha_do_anfitriao(std::uint16_t porta, std::uint64_t codigo,
                               const std::vector<std::string>& enderecos)
{
    std::string linha = "host: port " + std::to_string(porta) + ", code " + codigo_em_texto(codigo);
    // The first address opens the parenthesis, later ones add commas: " (join at A, B)".
    for (std::size_t i = 0; i < enderecos.size(); ++i)
        linha += (i ? ", " : " (join at ") + enderecos[i];
    if (!enderecos.empty())
        linha += ")";
    return linha;
}
