#ifndef CITACAO_H
#define CITACAO_H

#include <cstddef>
#include <string>
#include <string_view>

// Outside text (a file's lines, a recorded setting, an argument) as the
// messages show it and as the reader accepts it.

// The text with every control character, invisible character and byte that
// is not UTF-8 written as an escape (\t, \x1b, \u200b), so that a message
// shows what is really there and nothing of it reaches the terminal raw.
std::string citar(std::string_view texto);

// Where the first byte that breaks UTF-8 stands (an invalid lead, a missing
// or stray continuation, an overlong form, a surrogate, past U+10FFFF), or
// npos when the whole text is UTF-8.
std::size_t utf8_invalido(std::string_view texto);

#endif
