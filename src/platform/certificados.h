#ifndef CERTIFICADOS_H
#define CERTIFICADOS_H

// Whether the TLS library the game is built with trusts the system's own
// store of certificate authorities (Linux's OpenSSL does; the Windows
// build's has none: a certificate to trust must be named there).
bool confia_no_sistema();

#endif
