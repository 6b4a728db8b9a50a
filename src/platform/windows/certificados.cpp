#include "platform/certificados.h"

// OpenSSL built for Windows reads no store of the system's.
bool confia_no_sistema() { return false; }
