/*
 * Tries USER first; when it is unset or empty, looks up the real user id's password entry.
 */
#include "platform/usuario.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string nome_de_login()
{
    if (const char* u = std::getenv("USER"); u && *u)
        return u;
    if (const passwd* p = getpwuid(getuid()))
        return p->pw_name ? p->pw_name : "";
    return "";
}
