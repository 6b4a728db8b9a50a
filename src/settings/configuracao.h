#ifndef CONFIGURACAO_H
#define CONFIGURACAO_H

#include <optional>
#include <string>
#include <vector>

#include "settings/ajustes.h"

// The configuration file: INI style, "[section]" lines and "name = value"
// lines, "#" or ";" comments (on a line of their own, or after a value
// behind a space), CRLF line ends and a missing last newline accepted.

// The file read when no --config or --no-config is given:
// $XDG_CONFIG_HOME/barcos/barcos.cfg, with $HOME/.config when
// XDG_CONFIG_HOME is unset, empty or not an absolute path; nothing when
// neither gives an absolute path.
std::optional<std::string> caminho_da_configuracao(const char* xdg_config_home,
                                                   const char* home);

// The largest file read.
constexpr std::size_t max_configuracao = 64 * 1024;

// The settings of a file's text, each with "NAME:LINE" as its place, or one
// message per fault ("NAME:LINE: what is wrong"): a line that is neither a
// section, a setting nor a comment, an unknown section, a setting outside
// any section or given twice, bytes that are not text.
struct Configuracao {
    std::vector<Definicao> definicoes;
    std::vector<std::string> erros;
};
Configuracao ler_configuracao(const std::string& nome, std::string_view texto);

// The messages of the file's reading and of its settings' resolving, one
// list in the order of the file's lines ("NAME:LINE: ..."), the others after.
std::vector<std::string> em_ordem(const std::string& nome, std::vector<std::string> leitura,
                                  const std::vector<std::string>& resolucao);

// The file itself: a missing file is no configuration when `exigido` is
// false (the default place), an error when it is true (--config). A file
// that cannot be read or is larger than max_configuracao is an error.
Configuracao ler_arquivo_de_configuracao(const std::string& caminho, bool exigido);

#endif
