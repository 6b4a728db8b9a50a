// libFuzzer target: the configuration file's reader and the settings it
// resolves to, exactly as the game reads a file. A file read without a
// fault must print back to settings that read the same; the faults are at
// most eleven lines, none of which may carry a control character of the
// file to the terminal.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ajustes.h"
#include "settings/configuracao.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > max_configuracao)
        return 0;
    const std::string texto(reinterpret_cast<const char*>(data), size);
    Configuracao c = ler_configuracao("fuzz.cfg", texto);
    const Ajustes a = resolver(c.definicoes);
    const std::vector<std::string> erros = em_ordem("fuzz.cfg", c.erros, a.erros);
    if (erros.size() > 11)
        std::abort();
    for (const std::string& e : erros)
        for (std::size_t i = 0; i < e.size(); ++i) {
            const auto b = static_cast<unsigned char>(e[i]);
            const bool c1 = b == 0xc2 && i + 1 < e.size() &&
                            static_cast<unsigned char>(e[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(e[i + 1]) <= 0x9f;
            if (b < 0x20 || b == 0x7f || c1)
                std::abort();
        }
    if (!erros.empty())
        return 0;
    const std::string escrito = escrever_ajustes(a.opcoes);
    const Configuracao de_novo = ler_configuracao("printed.cfg", escrito);
    const Ajustes b = resolver(de_novo.definicoes);
    if (!de_novo.erros.empty() || !b.erros.empty() || escrever_ajustes(b.opcoes) != escrito)
        std::abort();
    return 0;
}
