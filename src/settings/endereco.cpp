/*
 * Cuts an address at its one colon into host and port, writing `porta` only once its digits and
 * range have passed.
 */
#include "settings/endereco.h"

#include <cstdlib>

bool ler_endereco(const std::string& texto, std::string& nome, std::uint16_t& porta,
                  std::string& erro)
{
    // The first and last colon differ when there are two or more, as in "::1".
    if (texto.find(':') != texto.rfind(':') || texto.find('[') != std::string::npos) {
        erro = "only IPv4 addresses and host names are understood, not '" + texto + "'";
        return false;
    }
    const std::size_t dois = texto.rfind(':');
    // Without a colon `dois` is npos, so the whole text is the host.
    nome = texto.substr(0, dois);
    if (dois != std::string::npos) {
        const std::string p = texto.substr(dois + 1);
        unsigned long v = 0;
        bool ok = !p.empty() && p.size() <= 5;
        for (char c : p)
            ok = ok && c >= '0' && c <= '9';
        if (ok)
            v = std::strtoul(p.c_str(), nullptr, 10);
        if (!ok || v < 1 || v > 65535) {
            erro = "the port must be a number from 1 to 65535, not '" + p + "'";
            return false;
        }
        porta = std::uint16_t(v);
    }
    return true;
}
