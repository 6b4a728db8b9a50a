#ifndef PASTAS_H
#define PASTAS_H

// The folders the game keeps its own files in, by the system's rules, as
// the environment names them: on Linux the XDG variables, with HOME to fall
// back on; on Windows %APPDATA% for the settings and %LOCALAPPDATA% for what
// the game learns (records, ghosts), with no home to fall back on. Each is
// none when unset.
const char* pasta_de_configuracao(); // XDG_CONFIG_HOME, %APPDATA%
const char* pasta_de_estado();       // XDG_STATE_HOME, %LOCALAPPDATA%
const char* pasta_de_dados();        // XDG_DATA_HOME (where 1.1.0 kept its records); none on Windows
const char* pasta_de_casa();         // HOME; none on Windows
// A path from the root of the system's file tree ("/..."; on Windows "C:\...",
// "C:/..." or "\\server\...").
bool absoluto(const char* caminho);

#endif
