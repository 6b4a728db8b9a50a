#ifndef ARQUIVO_DE_RECORDES_H
#define ARQUIVO_DE_RECORDES_H

#include <functional>
#include <optional>
#include <string>

#include "race_rules/recordes.h"

// Where the records live, with what the game learns: $XDG_STATE_HOME/barcos/records,
// or ~/.local/state/barcos/records when that is unset or relative; nothing
// without a home either. Never beside the installed game's data, which a
// removal of the game deletes.
std::optional<std::string> caminho_dos_recordes(const char* xdg_state_home, const char* home);
// Where version 1.1.0 kept them: $XDG_DATA_HOME/barcos/records, or
// ~/.local/share/barcos/records.
std::optional<std::string> caminho_antigo_dos_recordes(const char* xdg_data_home, const char* home);
// Moves the records of the old place to the new one, once: only when the new
// one has none yet. True when a file was moved; what went wrong in `aviso`.
bool mudar_recordes(const std::string& antigo, const std::string& novo, std::string& aviso);

// Makes `mudar` of the records in the file and gives back the records as
// they are now. Games at once take turns on a lock beside it; the file is
// written whole to a new one, synced and renamed over the old, so that a
// crash leaves the old file or the new. A damaged or foreign file is moved
// aside to "records.damaged" and a new one begun. What went wrong goes into
// `aviso` (empty when nothing did); the change is made on the records of
// this run either way, and the game goes on.
Recordes mudar_no_arquivo(const std::string& caminho, const std::function<void(Recordes&)>& mudar,
                          std::string& aviso);
// The records as the file holds them, read only; none when it cannot be
// read or is not a good records file.
Recordes recordes_do_arquivo(const std::string& caminho);

#endif
