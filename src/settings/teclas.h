#ifndef TECLAS_H
#define TECLAS_H

#include <string_view>

// The library's key codes by name: its KEY_ constants without the prefix
// ("UP", "W", "PGUP", "ENTER_PAD", "F5"...).

// The key code of a name, in any letter case; 0 for no such key.
int tecla_pelo_nome(std::string_view nome);
// The name of a key code, as tecla_pelo_nome takes it; nullptr for none.
const char* nome_da_tecla(int codigo);

#endif
