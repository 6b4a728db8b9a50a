#include "platform/dados.h"

#include <windows.h>

#include <string>

// On Windows the data folder is the program's own: Arquivos\ beside
// barcos.exe, from whatever folder it was started in (the zip unpacked
// anywhere, the installed program, a shortcut with no working folder).

namespace {

// The program's folder, as UTF-8 turned to the narrow code page the C
// library opens with.
std::string pasta_do_programa()
{
    wchar_t caminho[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, caminho, static_cast<DWORD>(std::size(caminho)));
    if (n == 0 || n >= std::size(caminho))
        return {};
    std::wstring w(caminho, n);
    w.resize(w.find_last_of(L"\\/") == std::wstring::npos ? 0 : w.find_last_of(L"\\/"));
    const int t = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (t <= 0)
        return {};
    std::string r(static_cast<std::size_t>(t), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, r.data(), t, nullptr, nullptr);
    r.resize(static_cast<std::size_t>(t - 1));
    return r;
}

bool absoluto(const char* c)
{
    return c[0] == '\\' || c[0] == '/' || (c[0] && c[1] == ':');
}

} // namespace

bool dados_instalados() { return !pasta_do_programa().empty(); }

std::string no_diretorio_de_dados(const char* caminho)
{
    const std::string pasta = pasta_do_programa();
    if (pasta.empty() || absoluto(caminho))
        return caminho;
    return pasta + "\\" + caminho;
}
