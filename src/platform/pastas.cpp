/*
 * Reads each folder from the environment at every call; a variable set but empty gives "", not
 * null.
 */
#include "platform/pastas.h"

#include <cstdlib>

const char* pasta_de_configuracao() { return std::getenv("XDG_CONFIG_HOME"); }
const char* pasta_de_estado() { return std::getenv("XDG_STATE_HOME"); }
const char* pasta_de_dados() { return std::getenv("XDG_DATA_HOME"); }
const char* pasta_de_casa() { return std::getenv("HOME"); }
bool absoluto(const char* caminho) { return caminho && caminho[0] == '/'; }
