#ifndef USUARIO_H
#define USUARIO_H

#include <string>

// The name the player logged in to the system with ("" when none is
// known): $USER or the password database's, %USERNAME% on Windows.
std::string nome_de_login();

#endif
