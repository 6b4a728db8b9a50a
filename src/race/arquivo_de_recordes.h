#ifndef ARQUIVO_DE_RECORDES_H
#define ARQUIVO_DE_RECORDES_H

#include <optional>
#include <string>

#include "race/recordes.h"

// Where the records live: $XDG_DATA_HOME/barcos/records, or
// ~/.local/share/barcos/records when that is unset or relative; nothing
// without a home either.
std::optional<std::string> caminho_dos_recordes(const char* xdg_data_home, const char* home);

// Adds one race to the file and gives back the records as they are now.
// Games at once take turns on a lock beside it; the file is written whole
// to a new one, synced and renamed over the old, so that a crash leaves the
// old file or the new. A damaged or foreign file is moved aside to
// "records.damaged" and a new one begun. What went wrong goes into `aviso`
// (empty when nothing did); the game goes on either way.
Recordes anotar_no_arquivo(const std::string& caminho, int nivel, int curso, int portas,
                           int resultado, std::string& aviso);

#endif
