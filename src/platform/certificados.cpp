/*
 * Answers yes unconditionally, without looking at any store when called.
 */
#include "platform/certificados.h"

bool confia_no_sistema() { return true; }
