#include "platform/dados.h"

#include <cstdlib>

// On Linux the installed command (the launcher) names the data folder.
bool dados_instalados()
{
    const char* dados = std::getenv("BARCOS_DATA_DIR");
    return dados && *dados;
}

std::string no_diretorio_de_dados(const char* caminho)
{
    if (!dados_instalados() || caminho[0] == '/')
        return caminho;
    return std::string(std::getenv("BARCOS_DATA_DIR")) + "/" + caminho;
}
