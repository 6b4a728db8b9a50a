#ifndef ARQUIVO_DO_FANTASMA_H
#define ARQUIVO_DO_FANTASMA_H

#include <optional>
#include <string>

#include "race_rules/fantasma.h"

// Where the ghosts live, beside the records: $XDG_STATE_HOME/barcos/ghosts/
// course-N.ghost, or ~/.local/state/barcos/ghosts/...; none without a home.
std::optional<std::string> caminho_do_fantasma(const char* xdg_state_home, const char* home, int curso);

// The ghost kept for the course, when there is one that this game sails
// as it was sailed: of this version, on that course, with these turns, its
// commands ending on its score. Otherwise none, and why in `aviso` (empty
// when there is simply none yet).
std::optional<Fantasma> carregar_fantasma(const std::string& caminho, int curso, bool centrado,
                                          std::string& aviso);
// Keeps the run as the course's ghost; what went wrong in `aviso`.
bool guardar_fantasma(const std::string& caminho, const Fantasma& f, std::string& aviso);

#endif
